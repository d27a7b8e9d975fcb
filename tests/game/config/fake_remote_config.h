#pragma once
// A remote configuration service under the test's control: it answers when told to, and its
// activation can make the fetched values readable at once, only when it reports, or never.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/services/remote_config.h"

namespace game::testing {

class FakeRemoteConfig final : public rt::RemoteConfigService {
 public:
  enum class Activation { AtOnce, WhenReported, Never };

  // How the next calls answer; an empty optional-like flag `answer = false` keeps the
  // completion for the test to run later.
  rt::DependencyStatus dependency = rt::DependencyStatus::Available;
  rt::FetchStatus fetchResult = rt::FetchStatus::Succeeded;
  bool answer = true;
  Activation activation = Activation::AtOnce;
  /// The document the next successful fetch delivers.
  std::map<std::string, std::string> remote;

  int checks = 0;
  int fetches = 0;
  std::function<void()> heldCheck;  // completions kept while answer is false
  std::function<void()> heldFetch;

  void CheckDependencies(std::function<void(rt::DependencyStatus)> done) override {
    ++checks;
    auto call = [done, s = dependency] { done(s); };
    if (answer) {
      rt::MainThread::Post(call);
    } else {
      heldCheck = call;
    }
  }
  void Fetch(double, std::function<void(rt::FetchStatus)> done) override {
    ++fetches;
    fetched_ = remote;
    auto call = [done, s = fetchResult] { done(s); };
    if (answer) {
      rt::MainThread::Post(call);
    } else {
      heldFetch = call;
    }
  }
  void Activate(std::function<void(bool)> done) override {
    switch (activation) {
      case Activation::AtOnce:
        active_ = fetched_;
        if (done) rt::MainThread::Post([done] { done(true); });
        break;
      case Activation::WhenReported:
        rt::MainThread::Post([this, done] {
          active_ = fetched_;
          if (done) done(true);
        });
        break;
      case Activation::Never:
        break;
    }
  }
  rt::ConfigValue GetValue(const std::string& key) const override {
    rt::ConfigValue v;
    auto it = active_.find(key);
    if (it != active_.end()) {
      v.text = it->second;
      v.source = rt::ConfigValueSource::Remote;
    }
    return v;
  }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : active_) keys.push_back(k);
    return keys;
  }

 private:
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
};

}  // namespace game::testing
