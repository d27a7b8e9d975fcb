// The loading screen (scene 0): the start-up of remote configuration and ads, the progress bar
// and tips, the Play panel, and the objects that outlive the scene (remote configuration,
// analytics, the ads facade with its back end and the placement policy).

#include <string>
#include <vector>

#include "content/audio/game_sounds.h"
#include "content/city/city_layout.h"
#include "content/city/city_prebuild.h"
#include "content/data_files.h"
#include "content/scenes/ad_back_ends.h"
#include "content/scenes/persistent_services.h"
#include "content/scenes/scene_widgets.h"
#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "game/ads/ad_overlay_view.h"
#include "game/ads/admob_vs_max_mediation_manager.h"
#include "game/ads/ads_break.h"
#include "game/ads/ads_control.h"
#include "game/ads/ads_manager.h"
#include "game/boot/data_manager.h"
#include "game/boot/init_remote_plus_ads.h"
#include "game/config/remote_config_controller.h"
#include "game/services/firebase_analytics_control.h"
#include "game/ui/audio_control.h"
#include "game/ui/desktop_settings.h"

namespace content {
namespace {

// The contents of tips.json. The initialisers are what the loading screen gets when the file is
// missing: a transDuration of 4 and no tips.
struct TipsFile {
  float transDuration = 4.f;
  std::vector<std::string> tips;
};

}  // namespace
}  // namespace content

// A specialisation has to stand in a namespace that encloses the template, so the content
// namespaces are closed above and reopened below. It must also come before ReadTips, whose
// ReadText call needs this field list.
template <>
struct rt::json::Fields<content::TipsFile> {
  static constexpr auto list = fields(RT_JSON_FIELD(content::TipsFile, transDuration),
                                      RT_JSON_FIELD(content::TipsFile, tips));
};

namespace content {
namespace {

// The per-position ad table the game starts from when the remote one is empty or unreachable.
constexpr const char* kDefaultAdsTable = R"({
  "configBanner": {"isShow": true, "timeShow": 0},
  "structAds": {
    "btnPlay": {"isShow": true, "timeShow": 30},
    "btnaccept": {"isShow": false, "timeShow": 60},
    "btndecline": {"isShow": false, "timeShow": 60},
    "btnclose": {"isShow": true, "timeShow": 60},
    "btnsetting": {"isShow": true, "timeShow": 60},
    "breaktime": {"isShow": false, "timeShow": 90},
    "btnPhone": {"isShow": false, "timeShow": 60},
    "btnRide": {"isShow": true, "timeShow": 45},
    "btnBuy": {"isShow": true, "timeShow": 45},
    "btnShop": {"isShow": true, "timeShow": 45},
    "btnGasFA": {"isShow": true, "timeShow": 30},
    "btnSwitchCam": {"isShow": false, "timeShow": 60},
    "btnGrabBike": {"isShow": false, "timeShow": 60},
    "btnInteract": {"isShow": false, "timeShow": 60},
    "btnComplete": {"isShow": true, "timeShow": 45},
    "btnSleepOutSide": {"isShow": false, "timeShow": 60},
    "btnSummary": {"isShow": true, "timeShow": 30}
  }
})";

// Authored values of the remote configuration: what the game runs with when the service
// fails, and for every key the service leaves out. They match the bundled remote document.
void AuthorRemoteDefaults(game::RemoteConfigController& r) {
  r.timeDelayBreak = 30;
  r.timeCountBreak = 90;
  r.isShowOA = 1;
  r.isCheckInternet = 0;
  r.isWaitOpen = 0;
  r.isShowX2 = 1;
  r.isShowPath = 1;
  r.isShowComplete = 1;
  r.dataPrice = "";
  r.my_mediation = "";
  // This value is itself a JSON document, held here as text; nothing in this function parses it,
  // so a typing error in the table would not show up here.
  r.dataAdsConfig = kDefaultAdsTable;
  r.ads_config_native = "";
  r.banner_collab = 0;
  r.value_super_impression_ads = 1;
  r.value_impress_ads = 1;
  r.banner_type = 0;
  r.gas = 10;
  r.dayTime = 20;
}

// Every path returns a TipsFile, so the caller needs no error handling. A missing file gives the
// defaults without a log line, while a file that cannot be read is logged as an error.
TipsFile ReadTips() {
  TipsFile file;
  std::optional<std::string> text = ReadDataFile("tips.json");
  if (!text) return file;
  std::string error;
  if (!rt::json::ReadText(*text, file, error)) {
    rt::Log::Error("tips.json is unreadable (" + error + "); no tips on the loading screen");
  } else if (!error.empty()) {
    // Reading can succeed and still leave a message; it is logged, and the values that were read
    // are used.
    rt::Log::Error("tips.json: " + error);
  }
  return file;
}

// --- interface building blocks (lengths in units of the 1280 x 720 reference screen) ---

const rt::Color kInk{0.07f, 0.09f, 0.16f, 1};
const rt::Color kAccent{1.f, 0.55f, 0.1f, 1};

/// The ads' own screens, on a canvas above everything else: the input blocker, the break
/// overlay, the no-ad and no-internet notices, and the full-screen ad with its close button.
void BuildAdScreens(rt::SceneObject& ads, game::AdsControl& control, game::AdsManager& policy) {
  // The canvas goes on the ads object itself, which makes the screens below its children and lets
  // them live as long as the services do. The order of 100 outranks the banner's 5 and the city
  // HUD's 10.
  auto& canvas = ads.Add<rt::Canvas>();
  canvas.sortingOrder = 100;
  ads.Add<rt::UiRect>();

  // The blocker is the first child, so the notices and the ad added after it lie over it and their
  // buttons can still be pressed.
  rt::SceneObject& blocker = Stretched("objBlockShowAds", ads, false);
  Panel(blocker, {0, 0, 0, 0.01f});  // invisible, but it catches every touch
  control.objBlockShowAds = &blocker;

  rt::SceneObject& cutObject = Stretched("AdsBreak", ads, false);
  Panel(cutObject, {0, 0, 0, 0.75f});
  Label(Placed("AdsBreakTitle", cutObject, true, {0.5f, 0.5f}, {800, 80}, {0, 40}), "Ad break", 44,
        true);
  // The overlay and the policy point at each other: the policy reaches the overlay through
  // adsCutter, and the overlay reaches back through adsManager.
  auto& cut = cutObject.Add<game::AdsBreak>();
  cut.adsManager = &policy;
  // This line of text starts hidden inside an overlay that is hidden too, so switching on the
  // overlay alone does not show it; the animator pointer is there to reach it separately.
  rt::SceneObject& animated =
      Placed("AdsBreakAnimator", cutObject, false, {0.5f, 0.5f}, {800, 60}, {0, -40});
  Label(animated, "An ad starts in a moment", 26);
  cut.animator = &animated;
  policy.adsCutter = &cut;

  rt::SceneObject& noAd = Placed("noAdPanel", ads, false, {0.5f, 0.5f}, {620, 260});
  Panel(noAd, kInk, true);
  Label(Placed("noAdText", noAd, true, {0.5f, 0.5f}, {560, 120}, {0, 40}),
        "No ad is available right now.\nPlease try again later.", 26);
  rt::SceneObject& ok = Placed("noAdClose", noAd, true, {0.5f, 0.f}, {200, 70}, {0, 60});
  rt::Ref<rt::SceneObject> noAdRef(&noAd);
  // OK only hides the panel. The object stays, so the policy's noAdPanel pointer remains good for
  // the next time.
  ButtonOn(ok, kAccent, "OK", 28).onClick.AddListener([noAdRef] {
    if (noAdRef) noAdRef->SetActive(false);
  });
  policy.noAdPanel = &noAd;

  // Hung from the top centre: with its centre 50 units down and a height of 60, the notice covers
  // 20 to 80 units below the edge.
  rt::SceneObject& offline = Placed("noInternet", ads, false, {0.5f, 1.f}, {700, 60}, {0, -50});
  Panel(offline, {0.6f, 0.1f, 0.1f, 0.9f}, true);
  Label(Stretched("noInternetText", offline, true), "No internet connection", 26, true);
  policy.noInternet = &offline;

  // The outer object stays active because it carries the view; only the panel inside it starts
  // hidden. Hiding the outer object instead would switch the view off as well.
  rt::SceneObject& overlay = Stretched("AdOverlay", ads, true);
  auto& view = overlay.Add<game::AdOverlayView>();
  rt::SceneObject& panel = Stretched("AdOverlayPanel", overlay, false);
  Panel(panel, {0.12f, 0.12f, 0.14f, 0.97f});
  Label(Placed("AdOverlayTitle", panel, true, {0.5f, 0.5f}, {900, 100}, {0, 60}), "Advertisement",
        56, true);
  rt::SceneObject& countdown =
      Placed("AdCountdown", panel, true, {0.5f, 0.5f}, {900, 60}, {0, -30});
  Label(countdown, "", 30);
  view.panel = &panel;
  view.countdown = &countdown;
  rt::SceneObject& close = Placed("AdClose", panel, true, {1.f, 1.f}, {90, 90}, {-70, -70});
  rt::Ref<game::AdOverlayView> viewRef(&view);
  // The press goes through the view's Close instead of hiding the panel directly, so that the view
  // itself handles the end of the ad.
  ButtonOn(close, {0.85f, 0.85f, 0.85f, 1}, "X", 40).onClick.AddListener([viewRef] {
    if (viewRef) viewRef->Close();
  });
}

}  // namespace
}  // namespace content

namespace content {

// Creates the services in order of need: the ads control comes before the screens and back ends
// that store its address. The returned pointers refer to components owned by their scene objects,
// so the caller must not delete them.
PersistentServices BuildPersistentServices() {
  // Objects that outlive the loading scene (each keeps itself across the switch).
  PersistentServices out;
  rt::SceneObject& remoteObject = rt::CreateObject("RemoteConfig");
  auto& remote = remoteObject.Add<game::RemoteConfigController>();
  // The authored values go in as soon as the component exists, before its pointer is handed to
  // anyone, so no reader gets the bare initial values.
  AuthorRemoteDefaults(remote);
  out.remote = &remote;

  rt::SceneObject& analyticsObject = rt::CreateObject("FirebaseAnalytics");
  analyticsObject.Add<game::FirebaseAnalyticsControl>();

  rt::SceneObject& adsObject = rt::CreateObject("Ads");
  auto& adsControl = adsObject.Add<game::AdsControl>();
  auto& twoService = adsObject.Add<game::AdmobVsMaxMediationManager>();
  auto& adsManager = adsObject.Add<game::AdsManager>();
  // A missing file gives an empty text here and does not stop the start-up.
  adsControl.defaultData = ReadDataFile("ads_settings_default.json").value_or("");
  adsControl.admobVsMaxMediationManager = &twoService;
  twoService.adsControl = &adsControl;
  adsManager.adsControl = &adsControl;
  // Both the control and the policy must have been added by now, because this call stores the
  // screens in them and gives the break overlay its way back to the policy.
  BuildAdScreens(adsObject, adsControl, adsManager);
  AddAdBackEnds(adsObject, adsControl);
  AddPartnerServices();
  out.adsControl = &adsControl;
  out.adsManager = &adsManager;

  // The music plays on from the title screen into the city.
  rt::SceneManager::KeepAcrossLoads(GameSounds::Build().object());
  // The desktop options apply from the title screen on.
  rt::SceneObject& options = rt::CreateObject("DesktopSettings");
  options.Add<game::DesktopSettings>();
  rt::SceneManager::KeepAcrossLoads(options);
  return out;
}

// Sets up the lasting services and starts the city's background work first, then lays out the
// screen in three parts: the progress panel, shown at once, and the Play panel and the
// city-loading overlay, both hidden. DataManager receives a pointer to each part, so a part added
// here without its pointer would stay as it was built.
void BuildLoadingScene(rt::Scene&) {
  const PersistentServices services = BuildPersistentServices();
  // The city's navigation mesh is built on a worker while this screen waits for Play.
  CityPrebuild::Start(CityLayout::Generate(CitySettings::Load()));

  // The loading screen itself, on its own canvas.
  rt::CreateObject("EventSystem").Add<rt::EventSystem>();
  rt::SceneObject& loading = rt::CreateObject("Loading");
  loading.Add<rt::Canvas>();
  loading.Add<rt::UiRect>();
  // The start-up component takes all three service pointers, which is why the services are built
  // before anything on this canvas.
  auto& init = loading.Add<game::InitRemotePlusAds>();
  init.remoteConfigController = services.remote;
  init.adsControl = services.adsControl;
  init.adsManager = services.adsManager;
  auto& screen = loading.Add<game::DataManager>();
  const TipsFile tips = ReadTips();
  screen.tips = tips.tips;
  screen.transDuration = tips.transDuration;
  screen.speed = 60;
  screen.init = &init;

  Panel(Stretched("Background", loading, true), kInk);
  Label(Placed("Title", loading, true, {0.5f, 1.f}, {1000, 120}, {0, -140}), "DELIVERY RIDER", 64,
        true);

  rt::SceneObject& panel = Stretched("objLoading", loading, true);
  screen.objLoading = &panel;
  Panel(Placed("barBack", panel, true, {0.5f, 0.f}, {808, 36}, {0, 150}), {0.2f, 0.22f, 0.3f, 1},
        true);
  // The bar shares its back's anchor and offset but is 8 units smaller each way (808 - 800 and 36
  // - 28), which leaves an even frame of 4 units around it. Move or resize the two together.
  rt::SceneObject& bar = Placed("bar", panel, true, {0.5f, 0.f}, {800, 28}, {0, 150});
  rt::Image& fill = Panel(bar, kAccent);
  // With a horizontal fill the image keeps its full size and shows only the fillAmount share of
  // it: 0 shows nothing, and 0.25 shows 200 of the 800 units.
  fill.type = rt::ImageType::Filled;
  fill.fillMethod = rt::FillMethod::Horizontal;
  fill.fillAmount = 0;
  screen.bar = &bar;
  rt::SceneObject& tip = Placed("tipText", panel, true, {0.5f, 0.f}, {1000, 90}, {0, 240});
  rt::Text& tipLabel = Label(tip, "", 28);
  // A long tip breaks onto another line within the 1000-unit width and does not run off the sides.
  tipLabel.horizontalOverflow = rt::HorizontalWrapMode::Wrap;
  screen.tipText = &tip;

  // The Play button and the ad card are children of this hidden panel, so both stay out of sight
  // until it is switched on, even though the button itself is created active.
  rt::SceneObject& choose = Stretched("objChooseMap", loading, false);
  screen.objChooseMap = &choose;
  rt::SceneObject& play = Placed("playBtn", choose, true, {0.5f, 0.5f}, {340, 120}, {0, -60});
  rt::Ref<game::DataManager> screenRef(&screen);
  ButtonOn(play, {0.2f, 0.7f, 0.3f, 1}, "PLAY", 48).onClick.AddListener([screenRef] {
    if (screenRef) screenRef->Play();
  });
  screen.playBtn = &play;
  // The card's centre is 230 units in from the right edge, so at 380 wide it spans 40 to 420 from
  // that edge. On a 1280-unit screen its left side is 640 - 420 = 220 from the middle, and the
  // Play button reaches 170, which leaves a gap of 50.
  AddNativeAdCard(choose, {1.f, 0.5f}, {-230, -60});

  // Added last, so once shown it lies over the progress and Play panels.
  rt::SceneObject& overlay = Stretched("loadingMap", loading, false);
  Panel(overlay, {0, 0, 0, 0.85f});
  Label(Placed("loadingMapText", overlay, true, {0.5f, 0.5f}, {800, 80}), "Loading the city...", 36,
        true);
  screen.loadingMap = &overlay;
}

// Gives other code a way to press Play without the button. Each call looks the screen up afresh
// and the control stores no pointer, so it can be kept after the loading scene has gone; both
// functions then return false.
PlayControl LoadingPlayControl() {
  PlayControl c;
  c.ready = [] {
    game::DataManager* screen = rt::FindFirst<game::DataManager>();
    return screen != nullptr && screen->IsPlayReady();
  };
  c.press = [] {
    game::DataManager* screen = rt::FindFirst<game::DataManager>();
    // Readiness is tested again at the press, since an earlier answer from ready may be out of
    // date. A false result tells the caller that Play was not run and that it may try again.
    if (screen == nullptr || !screen->IsPlayReady()) return false;
    screen->Play();
    return true;
  };
  return c;
}

}  // namespace content
