#pragma once
// RT_ASSERT(cond, message): a rule the runtime relies on and a caller must keep. On in test and
// debug builds (DELIVERY_ASSERTS), where a broken rule stops the process with the message, the
// condition and where it was checked; off in the player's build, where the condition is not
// even evaluated.

namespace rt::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}  // namespace rt::detail

#if defined(RT_ASSERTS) && RT_ASSERTS
#define RT_ASSERT(cond, message) \
  ((cond) ? static_cast<void>(0) : ::rt::detail::AssertFailed(#cond, message, __FILE__, __LINE__))
#else
#define RT_ASSERT(cond, message) static_cast<void>(sizeof(!(cond)))
#endif
