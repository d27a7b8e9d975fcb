// The start-up services beside the ads: the reminder notifications with their authored texts,
// the in-game ad placement SDK and the social SDK, on one object kept across scene loads.

#include <string>
#include <vector>

#include "content/data_files.h"
#include "content/scenes/ad_back_ends.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/services/facebook.h"
#include "game/services/gadsme_manager.h"
#include "game/services/notification_control.h"

namespace content {
namespace {

struct NotificationTexts {
  std::vector<std::string> txtTitle;
  std::vector<std::string> txtDes;
};

}  // namespace
}  // namespace content

template <>
struct rt::json::Fields<content::NotificationTexts> {
  static constexpr auto list = fields(RT_JSON_FIELD(content::NotificationTexts, txtTitle),
                                      RT_JSON_FIELD(content::NotificationTexts, txtDes));
};

namespace content {

void AddPartnerServices() {
  rt::SceneObject& o = rt::CreateObject("PartnerServices");
  rt::SceneManager::KeepAcrossLoads(o);
  auto& notifications = o.Add<game::NotificationControl>();
  if (std::optional<std::string> text = ReadDataFile("notifications.json")) {
    NotificationTexts texts;
    std::string error;
    if (!rt::json::ReadText(*text, texts, error)) {
      rt::Log::Error("notifications.json is unreadable (" + error + "); no reminders");
    } else {
      if (!error.empty()) rt::Log::Error("notifications.json: " + error);
      notifications.txtTitle = std::move(texts.txtTitle);
      notifications.txtDes = std::move(texts.txtDes);
    }
  }
  o.Add<game::GadsmeManager>();
  o.Add<game::facebook>();
}

}  // namespace content
