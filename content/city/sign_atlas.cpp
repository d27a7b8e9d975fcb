/*
 * Hands out rectangles of one texture, row by row, and paints each sign straight into its own;
 * space once used is not given back.
 */
#include "content/city/sign_atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace content {

SignAtlas::SignAtlas() : texture_(pictures::NewPicture("city/signs", kWidth, kHeight)) {}

SignCell SignAtlas::Add(int w, int h, const std::function<void(pictures::Painter&)>& paint) {
  // Shelves left to right, top to bottom; a pixel of gap keeps filtering from bleeding.
  if (x_ + w > kWidth) {
    x_ = 0;
    // A row is as high as its tallest sign. Two 500 x 100 signs fit side by side; a third starts
    // at y = 102.
    y_ += rowHeight_ + 2;
    rowHeight_ = 0;
  }
  if (w > kWidth || y_ + h > kHeight) {
    rt::Log::Error("city signs: the sign atlas is full; a sign is left blank");
    return {};
  }
  pictures::Painter painter(*texture_, x_, y_, w, h);
  paint(painter);
  SignCell cell{{static_cast<float>(x_) / kWidth, static_cast<float>(y_) / kHeight},
                {static_cast<float>(x_ + w) / kWidth, static_cast<float>(y_ + h) / kHeight}};
  x_ += w + 2;
  rowHeight_ = std::max(rowHeight_, h);
  ++texture_->version;
  return cell;
}

}  // namespace content
