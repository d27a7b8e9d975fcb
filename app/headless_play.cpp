#include "app/headless_play.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>

#include "app/autopilot_seat.h"
#include "app/console/console_script.h"
#include "app/data_dir.h"
#include "app/game_app.h"
#include "app/quit_signal.h"
#include "app/run_report.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "game/autopilot/autopilot.h"
#include "game/daycycle/city_controller.h"
#include "game/economy/money.h"
#include "game/orders/order_manager.h"

namespace app {
namespace {

// Where the city clock stands: days begun since the run started and the hour.
struct ClockReading {
  int daysDone = 0;
  float hour = 7;
  int day = 1;
};

ClockReading ReadClock(int firstDay) {
  ClockReading r;
  if (const game::cityController* clock = game::cityController::instance) {
    r.hour = clock->currentHour;
    r.day = clock->day;
    r.daysDone = clock->day - firstDay;
  }
  return r;
}

// The share of the run played: whole days plus the part of today's 07:00-24:00.
double Share(const ClockReading& c, int days) {
  // A day is done only once its night is over: midnight reads 99 %.
  const double today = std::clamp((c.hour - 7.0) / 17.0, 0.0, 0.99);
  return std::min(1.0, (c.daysDone + today) / std::max(1, days));
}

// Without the driver bot nobody answers the night's screens; the run answers them so the
// clock can go on into the next morning.
void AnswerNightScreens() {
  for (const char* button : {"SleepOutsideButton", "SummaryDoneButton"}) {
    if (game::Autopilot::Shown(button)) game::Autopilot::Click(button);
  }
}

// The bot's tally for the progress line ("" without a bot).
std::string BotTally(const rt::Ref<game::Autopilot>& bot) {
  if (!bot) return "";
  const game::OrderManager* orders = game::OrderManager::Instance;
  const float cash = orders && orders->money ? orders->money->m_cash : 0.f;
  return "  deliveries " + std::to_string(bot->deliveries) + "  cash " +
         std::to_string(game::Money::WholeCash(cash)) + "$";
}

void Progress(bool tty, int days, const ClockReading& c, int firstDay, const std::string& tally) {
  const int h = static_cast<int>(c.hour), m = static_cast<int>((c.hour - h) * 60);
  const int percent = static_cast<int>(100.0 * Share(c, days));
  std::printf("%sday %d/%d (day %d)  %02d:%02d  %3d%%%s%s", tty ? "\r" : "",
              std::min(days, c.daysDone + 1), days, std::max(firstDay, c.day), h, m, percent,
              tally.c_str(), tty ? "" : "\n");
  std::fflush(stdout);
}

// One line per finished day of an autopilot run.
void PrintDaySummary(const DayTally& d) {
  std::printf(
      "day %d: %d offered, %d accepted, %d delivered, %d failed, cash +%.0f$ -%.0f$, "
      "%.1f km, night %s\n",
      d.day, d.offered, d.accepted, d.delivered, d.failed, d.cashEarned, d.cashSpent, d.km,
      d.night == "home" ? "at home" : "outside");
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
  std::optional<ConsoleScript> script;
  if (!options.consoleScript.empty()) {
    std::string error;
    script = ConsoleScript::Load(options.consoleScript, error);
    if (!script) {
      std::fprintf(stderr, "delivery: %s\n", error.c_str());
      return 2;
    }
  }
  DebugConsole console;
  GameApp game(config);
  game.Start("boot");

  const bool tty = isatty(STDOUT_FILENO) && !options.quiet;
  // --autopilot-minutes cuts a run short, in game minutes since the city started.
  const double limit = options.autopilot && options.autopilotMinutes > 0
                           ? options.autopilotMinutes * 60.0
                           : std::numeric_limits<double>::infinity();
  rt::Ref<game::Autopilot> bot;
  double cityStart = -1;
  int firstDay = -1;
  auto lastPrint = std::chrono::steady_clock::now();
  int lastPercent = -1;
  bool cut = false;
  ClockReading clock;
  RunReport report;
  int summarized = -1;
  const auto runStart = std::chrono::steady_clock::now();
  const double gameStart = rt::Time::gameAsDouble();
  while (true) {
    if (game.QuitOnSignal()) {
      if (tty) std::printf("\n");
      std::printf("stopped; saves in %s\n", dataDir.string().c_str());
      return QuitSignalExitCode();
    }
    const auto frameStart = std::chrono::steady_clock::now();
    game.Frame();
    report.Sample(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
    rt::Scene* scene = rt::SceneManager::GetActiveScene();
    bool inCity = scene && scene->buildIndex() == content::kCityScene;
    if (!inCity) {
      game.PressPlayWhenReady();
      continue;
    }
    if (cityStart < 0) cityStart = rt::Time::gameAsDouble();
    if (firstDay < 0 && game::cityController::instance)
      firstDay = game::cityController::instance->day;
    if (options.autopilot) {
      bot = SeatAutopilotInCity(bot);
    } else if (!script) {
      AnswerNightScreens();
    }
    if (script) {
      script->Run(console, rt::Time::gameAsDouble(), [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      });
      if (script->quitRequested()) break;
    }
    clock = ReadClock(std::max(firstDay, 1));
    // A day's tally runs from its morning to the next one, the night and summary included.
    const int day = std::max(1, clock.day);
    if (!report.Today() || report.Today()->day != day) {
      if (report.Today() && options.autopilot) {
        if (tty && !options.quiet) std::printf("\n");
        PrintDaySummary(*report.Today());
        summarized = report.Today()->day;
      }
      if (clock.daysDone >= options.days) break;
      report.StartDay(day);
    }
    // N days end on the morning of day N + 1, after the last night's sleep and summary.
    if (clock.daysDone >= options.days) break;
    if (rt::Time::gameAsDouble() - cityStart >= limit) {
      cut = true;
      break;
    }
    if (options.quiet) continue;
    auto now = std::chrono::steady_clock::now();
    int percent = static_cast<int>(100.0 * Share(clock, options.days));
    bool due =
        tty ? now - lastPrint > std::chrono::milliseconds(200) : percent / 10 != lastPercent / 10;
    if (due) {
      Progress(tty, options.days, clock, std::max(firstDay, 1), BotTally(bot));
      lastPrint = now;
      lastPercent = percent;
    }
  }
  if (!options.quiet) {
    Progress(tty, options.days, clock, std::max(firstDay, 1), BotTally(bot));
    if (tty) std::printf("\n");
  }
  // A run cut short ends in the middle of a day: its line comes now.
  if (options.autopilot && report.Today() && report.Today()->day != summarized) {
    PrintDaySummary(*report.Today());
  }
  if (!options.runReport.empty()) {
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    if (!report.Write(options.runReport, rt::Time::gameAsDouble() - gameStart, realSeconds)) {
      return 1;
    }
  }
  if (bot) {
    std::printf("autopilot: %d accepted, %d delivered and paid, %d given up\n", bot->accepted,
                bot->deliveries, bot->givenUp);
    // Where the bot's time went, for tuning it.
    if (options.verbose && bot->tally.deliveries > 0) {
      std::printf("autopilot: %s\n", bot->tally.Summary().c_str());
      std::string phases;
      for (size_t k = 0; k < bot->tally.phaseSeconds.size(); ++k) {
        const float seconds = bot->tally.phaseSeconds[k];
        if (seconds < 0.5f) continue;
        phases += std::string(phases.empty() ? "" : ", ") +
                  game::AutopilotPhaseName(static_cast<game::AutopilotPhase>(k)) + " " +
                  std::to_string(static_cast<int>(seconds + 0.5f)) + " s";
      }
      std::printf("autopilot: seconds by phase: %s\n", phases.c_str());
    }
  }
  game.engine().SendApplicationQuit();
  if (script && script->failures() > 0) {
    std::printf("console script: %d command(s) failed\n", script->failures());
    return 1;
  }
  // A refused data directory means the run played on a store in memory: say so, not "saves in".
  const std::string saves = game.store().IsPersistent()
                                ? "saves in " + dataDir.string()
                                : "nothing saved (" + dataDir.string() + " was not usable)";
  if (script && script->quitRequested()) {
    std::printf("the console script ended the run; %s\n", saves.c_str());
  } else if (cut) {
    std::printf("played %.0f game minutes headless; %s\n", limit / 60.0, saves.c_str());
  } else {
    std::printf("played %d day%s headless; %s\n", options.days, options.days == 1 ? "" : "s",
                saves.c_str());
  }
  return 0;
}

}  // namespace app
