// libFuzzer target for the remote configuration's readers: the fetched document (one JSON
// object of key → value) and a scenario's "remote" member. A document that is refused leaves
// the values as they were and says why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/inspect/json_value.h"
#include "engine/services/remote_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::Log::SetEcho(false, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> values{{"kept", "1"}};
  std::string error;
  if (!rt::ParseRemoteDocument(text, values, error)) {
    if (error.empty() || values.size() != 1 || values["kept"] != "1") std::abort();
  }
  const rt::inspect::Json remote = rt::inspect::Json::parse(text, nullptr, false);
  if (!remote.is_discarded()) {
    rt::RemoteScenario scenario;
    rt::ParseRemoteScenario(remote, scenario);
  }
  return 0;
}
