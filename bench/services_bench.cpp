// What the services cost the main thread: one analytics event written and flushed to its
// JSON-lines file (the game logs a handful per order), a remote value read as a number, and a
// whole simulated ad cycle (load, show, close) through the mediation simulator.

#include <benchmark/benchmark.h>

#include <string>

#include "app/data_dir.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/services/ad_simulation.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_clock.h"

namespace {

void BM_AnalyticsLogEvent(benchmark::State& state) {
  app::TempDataDir dir;
  rt::AnalyticsSettings settings;
  settings.file = dir.path() / "analytics.jsonl";
  rt::JsonLinesAnalytics analytics(settings);
  for (auto _ : state) {
    analytics.LogEvent(
        "ads_status",
        {{"ads_pos", "Pause"}, {"ads_stat", "True"}, {"ads_type", "fa"}, {"internets", "true"}});
  }
}
BENCHMARK(BM_AnalyticsLogEvent);

void BM_RemoteValueAsNumber(benchmark::State& state) {
  rt::ConfigValue v;
  v.text = "12.9";
  double out = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(v.TryNumber(out));
  }
}
BENCHMARK(BM_RemoteValueAsNumber);

void BM_MediationAdCycle(benchmark::State& state) {
  rt::Log::SetEcho(false, false);
  double now = 0;
  rt::ServiceClock clock([&now] { return now; });
  rt::AdSimulation sim(clock, 1);
  rt::AdsScenario scenario;
  scenario.fill = true;
  scenario.latencySeconds = 0;
  scenario.closeAfterSeconds = 0;
  sim.SetScenario(scenario);
  rt::AdMediationService& m = sim.mediation();
  m.SetSdkKey("key");
  m.Initialize(nullptr);
  rt::MainThread::Drain();
  int hidden = 0;
  rt::MediationListener l;
  l.onHidden = [&hidden](const std::string&, const rt::MediationAdInfo&) { ++hidden; };
  m.SetListener(rt::AdFormat::Interstitial, l);
  for (auto _ : state) {
    m.LoadAd(rt::AdFormat::Interstitial, "fa");
    rt::MainThread::Drain();
    m.ShowAd(rt::AdFormat::Interstitial, "fa");
    now += 0.01;
    sim.screen().Refresh();
    rt::MainThread::Drain();
  }
  state.counters["closed"] = hidden;
}
BENCHMARK(BM_MediationAdCycle);

}  // namespace
