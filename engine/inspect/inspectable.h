#pragma once
// RT_INSPECTABLE(Type), for a class's header: all a header needs to declare the class to the
// inspector. The fields and operations are listed in the .cpp with RT_INSPECT (inspector.h).

#include <string_view>

namespace rt::inspect {
template <class T>
class Inspector;
}  // namespace rt::inspect

/// Inside a class: declares it to the inspector (define the body with RT_INSPECT).
#define RT_INSPECTABLE(Type)                                      \
 public:                                                          \
  static constexpr std::string_view kInspectName = #Type;         \
  static void Inspect(::rt::inspect::Inspector<Type>& inspector); \
                                                                  \
 private:
