#include "app/headless_play.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "app/autopilot_seat.h"
#include "app/data_dir.h"
#include "app/game_app.h"
#include "app/quit_signal.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "game/autopilot/autopilot.h"
#include "game/economy/money.h"
#include "game/orders/order_manager.h"

namespace app {
namespace {

// A working day runs 07:00 to midnight: 17 clock hours of 150 s at the default clock speed.
constexpr double kDaySeconds = 17 * 150.0;

// The bot's tally for the progress line ("" without a bot).
std::string BotTally(const rt::Ref<game::Autopilot>& bot) {
  if (!bot) return "";
  const game::OrderManager* orders = game::OrderManager::Instance;
  const float cash = orders && orders->money ? orders->money->m_cash : 0.f;
  return "  deliveries " + std::to_string(bot->deliveries) + "  cash " +
         std::to_string(game::Money::WholeCash(cash)) + "$";
}

void Progress(bool tty, int days, double cityTime, bool final, const std::string& tally) {
  double total = days * kDaySeconds;
  int day = std::min(days, static_cast<int>(cityTime / kDaySeconds) + 1);
  double dayClock = 7.0 + std::fmod(cityTime, kDaySeconds) / 150.0;
  int hour = static_cast<int>(dayClock), minute = static_cast<int>((dayClock - hour) * 60);
  if (final) {
    hour = 24;
    minute = 0;
  }
  int percent = static_cast<int>(100.0 * std::min(1.0, cityTime / total));
  std::printf("%sday %d/%d  %02d:%02d  %3d%%%s%s", tty ? "\r" : "", day, days, hour, minute,
              percent, tally.c_str(), tty ? "" : "\n");
  std::fflush(stdout);
}

}  // namespace

int RunHeadlessPlay(const Options& options) {
  std::filesystem::path dataDir =
      options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
  rt::Log::SetEcho(options.verbose, true);
  AppConfig config;
  config.seed = options.seed.value_or(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  config.dataDir = dataDir;
  config.remoteConfig = options.remoteConfig;
  config.analyticsUrl = options.analyticsUrl;
  GameApp game(config);
  game.Start("boot");

  const bool tty = isatty(STDOUT_FILENO) && !options.quiet;
  double total = options.days * kDaySeconds;
  if (options.autopilot && options.autopilotMinutes > 0) {
    total = std::min(total, options.autopilotMinutes * 60.0);
  }
  rt::Ref<game::Autopilot> bot;
  double cityStart = -1;
  auto lastPrint = std::chrono::steady_clock::now();
  int lastPercent = -1;
  while (true) {
    if (game.QuitOnSignal()) {
      if (tty) std::printf("\n");
      std::printf("stopped; saves in %s\n", dataDir.string().c_str());
      return QuitSignalExitCode();
    }
    game.Frame();
    rt::Scene* scene = rt::SceneManager::GetActiveScene();
    bool inCity = scene && scene->buildIndex() == content::kCityScene;
    if (!inCity) {
      game.PressPlayWhenReady();
      continue;
    }
    if (cityStart < 0) cityStart = rt::Time::gameAsDouble();
    if (options.autopilot) bot = SeatAutopilotInCity(bot);
    double cityTime = rt::Time::gameAsDouble() - cityStart;
    if (cityTime >= total) break;
    if (options.quiet) continue;
    auto now = std::chrono::steady_clock::now();
    int percent = static_cast<int>(100.0 * cityTime / total);
    bool due =
        tty ? now - lastPrint > std::chrono::milliseconds(200) : percent / 10 != lastPercent / 10;
    if (due) {
      Progress(tty, options.days, cityTime, false, BotTally(bot));
      lastPrint = now;
      lastPercent = percent;
    }
  }
  if (!options.quiet) {
    // A run cut short by --autopilot-minutes ends at its own clock time, not at midnight.
    Progress(tty, options.days, total, total >= options.days * kDaySeconds, BotTally(bot));
    if (tty) std::printf("\n");
  }
  if (bot) {
    std::printf("autopilot: %d accepted, %d delivered and paid, %d given up\n", bot->accepted,
                bot->deliveries, bot->givenUp);
  }
  game.engine().SendApplicationQuit();
  // A refused data directory means the run played on a store in memory: say so, not "saves in".
  const std::string saves = game.store().IsPersistent()
                                ? "saves in " + dataDir.string()
                                : "nothing saved (" + dataDir.string() + " was not usable)";
  if (total < options.days * kDaySeconds) {
    std::printf("played %.0f game minutes headless; %s\n", total / 60.0, saves.c_str());
  } else {
    std::printf("played %d day%s headless; %s\n", options.days, options.days == 1 ? "" : "s",
                saves.c_str());
  }
  return 0;
}

}  // namespace app
