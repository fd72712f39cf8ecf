#include "app/gallery/Gallery.h"

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerTask.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/ServerDataManager.h"
#include "data/StuffDataManager.h"
#include "data/UDataTask.h"
#include "economy/EconomyLinks.h"
#include "economy/GiftPushManager.h"
#include "economy/LevelUp.h"
#include "economy/ServerGiftWindows.h"
#include "economy/TaskDataManager.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Random.h"
#include "engine/services/WallClock.h"
#include "engine/ui/Drawing.h"
#include "framework/LoadSpriteManager.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "level/GameUI.h"
#include "app/gallery/IdleRoads.h"
#include "screens/GuideDataManager.h"

namespace gallery {

void OfferTwoServerPacks() {
    ServerDataManager* server = ServerDataManager::Instance();
    if (!server) server = engine::GameObject::Create("ServerData")->AddComponent<ServerDataManager>();
    DataClassManager::ServerGiftData& offer = server->serverGiftData;
    offer.giftVersion = "v1";
    offer.giftCount = 2;
    offer.giftChargeList = {DynamicChargeItem{"sku.a", {{1, 100}}, ""}, DynamicChargeItem{"sku.b", {{107, 2}}, ""}};
    for (const char* picture : {"Img_pack_20005", "Img_pack_20004"}) {
        std::shared_ptr<engine::Sprite> sprite;
        LoadSpriteManager::LoadSprite(picture, sprite);
        offer.giftBgTetureList.push_back(std::shared_ptr<const engine::Sprite>(sprite));
    }
}

namespace {

using R = Road;
using Reach = std::function<bool(Road&)>;
const std::string& N = Road::kNormal;
const std::string& P = Road::kPopups;

// Then a tap on a button and its window opened.
Reach Opens(Reach first, std::string button, std::string window) {
    return [first = std::move(first), button = std::move(button), window = std::move(window)](Road& r) {
        return first(r) && r.Tap(button) && r.Opened(window);
    };
}
// Then a tap on a button and, a moment later, its toast.
Reach Toast(Reach first, std::string button) {
    return [first = std::move(first), button = std::move(button)](Road& r) {
        if (!first(r) || !r.Tap(button)) return false;
        r.Seconds(0.5);
        return true;
    };
}

bool Title(Road& r) { return r.Boot(); }
bool Map(Road& r) { return r.Map(); }
// The map of a player who has won the first `passed` levels of the first city (every tutorial
// step behind them, or the stored step `step`).
Reach MapAt(int passed, int step = -1) {
    return [passed, step](Road& r) {
        r.PrepareProgress(passed, step);
        return r.Map();
    };
}
// The window of a level on such a map.
Reach WindowOf(int level) {
    // Two seconds: the window's golden key has flown to its star.
    return [level](Road& r) { return MapAt(level - 1)(r) && r.LevelWindow(level) && (r.Seconds(2), true); };
}
// A level of a player arriving at it, started from its window.
Reach Started(int level) {
    return [level](Road& r) { return MapAt(level - 1)(r) && r.Level(level); };
}
// Then `seconds` of the automatic player's play.
Reach Played(Reach first, double seconds) {
    return [first = std::move(first), seconds](Road& r) {
        if (!first(r)) return false;
        const double end = engine::Time::time() + seconds;
        return r.Play([end] { return engine::Time::time() >= end; }, seconds + 1, "play");
    };
}
// Then the level played (or, with `play` false, left alone) until the object at `path` shows.
Reach Until(Reach first, bool play, std::string path, double seconds = 300) {
    return [first = std::move(first), play, path = std::move(path), seconds](Road& r) {
        if (!first(r)) return false;
        auto shown = [&] { return R::Shown(path); };
        return (play ? r.Play(shown, seconds, path) : r.Wait(shown, seconds, path)) && (r.Seconds(R::kOpening), true);
    };
}

// A tutorial step of a level, on the road of a player arriving at the level with the steps before
// it behind them: the steps of the level before it followed by the automatic player.
Reach LevelStep(int level, int first, int step) {
    return [=](Road& r) {
        r.PrepareProgress(level - 1, first - 1);
        if (!r.Map() || !r.Level(level)) return false;
        return r.Play([step] { return R::StepReady() == step; }, 200, "tutorial step " + std::to_string(step));
    };
}
// A tutorial step of the map or a window, on the store it needs.
Reach ScreenStep(Reach first, int step) {
    return [first = std::move(first), step](Road& r) {
        return first(r) && r.Until([step] { return R::StepReady() == step; }, 10, "tutorial step " + std::to_string(step));
    };
}

// The older upgrade panel, which no button opens: shown by its own call on the map of a player
// past level 12 (state Enter), or over a running level that waits for it (state Running, with the
// level's way back).
Reach OlderUpgrade(bool inLevel) {
    return [inLevel](Road& r) {
        if (!(inLevel ? Started(16)(r) : MapAt(12)(r))) return false;
        std::function<void()> back;
        if (GameUI* level = inLevel ? GameUI::Live() : nullptr) {
            level->SetGameSate(GameStateType::Pause, false, false);
            back = [] {
                if (GameUI* ui = GameUI::Live()) ui->OnLevelBackFunc();
            };
        }
        LevelUp::Show(std::move(back), inLevel ? GameStateType::Running : GameStateType::Enter, 1);
        return r.Opened(Road::kNormal + "LevelUp");
    };
}
// Its coin shortfall window, for a player without coins.
bool OlderUpgradeShortfall(Road& r) {
    if (!OlderUpgrade(false)(r)) return false;
    DataManager::setCount(2, 0);
    UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchFailTime, 3);  // no videos today: the coin prices show
    LevelUp::Live()->Refresh();
    return r.Tap(Road::kNormal + "LevelUp/Scroll/Content/10003/UpBtn") && r.Opened(Road::kPopups + "UpGradeUI");
}
// A gift pack's window on the map, as the automatic offer opens it (most packs have no button).
Reach GiftPack(int pack) {
    return [pack](Road& r) {
        if (!r.Map()) return false;
        GiftPushManager::Instance().InitBaseData();
        TimeGiftWindows::ShowPanel(EnumManager::ItemID(pack), true, false, EnumManager::ItemID::更多机会);
        return r.Opened(Road::kPopups + "TimeGiftWindows");
    };
}
// The server's offer window of two packs on the map.
bool ServerOffer(Road& r) {
    if (!r.Map()) return false;
    OfferTwoServerPacks();
    ServerGiftWindows::Show();
    return r.Opened(Road::kPopups + "ServerGiftWindows");
}
// Then the shown step pressed, until the step `step` takes its press.
Reach NextStep(Reach first, int step) {
    return [first = std::move(first), step](Road& r) {
        return first(r) && r.PressStep() &&
               r.Until([step] { return R::StepReady() == step; }, 10, "tutorial step " + std::to_string(step));
    };
}

std::vector<Screen> MakeScreens() {
    std::vector<Screen> s;
    auto add = [&](std::string name, Reach reach, std::vector<Shape> shapes = {k9x16}, bool sanitizer = false) {
        s.push_back(Screen{std::move(name), std::move(reach), std::move(shapes), sanitizer});
    };
    const std::vector<Shape> all{k9x16, k1x2, k3x4};

    // ---- boot and title
    add("loading", [](Road& r) {
        engine::SceneManager::LoadScene(0);
        return r.Until([] { return R::Shown(N + "LoadingGameUI"); }, 3, "boot panel") && (r.Seconds(0.4), true);
    });
    add("title", Title, {k9x16}, true);
    add("title-help", Opens(Title, N + "LoginUI/Help", P + "UIHelp"), {k9x16}, true);
    add("title-about", Opens(Title, N + "LoginUI/About", P + "AboutUI"));
    add("title-quit", Opens(Title, N + "LoginUI/Exit", P + "ExitWindows"));
    add("title-events-toast", Toast(Title, N + "LoginUI/Activity"));

    // ---- the map and its windows
    add("map", Map, all, true);
    add("map-later", MapAt(12), all);
    add("map-chapters", Opens(Map, N + "MenuUI/Left/ChapterBtn", N + "ChapterUI"));
    add("map-chapters-later", Opens(MapAt(69), N + "MenuUI/Left/ChapterBtn", N + "ChapterUI"));
    add("map-level", WindowOf(4));
    add("map-level-later", WindowOf(25));
    add("map-endless", Opens(MapAt(69), N + "MenuUI/Bottom/EndlessBtn", P + "LevelInfoUI"));
    // the endless level's three tries of the day used: its ticket bought
    add("map-endless-ticket", [](Road& r) {
        r.PrepareProgress(69);
        DataManagerLevel::AddEndLessChallengeTime(1001, 3);
        return Opens(Opens(Map, N + "MenuUI/Bottom/EndlessBtn", P + "LevelInfoUI"), P + "LevelInfoUI/Window/StartBtn", P + "BuyUI")(r);
    }, all);
    add("map-endless-toast", Toast(Map, N + "MenuUI/Bottom/EndlessBtn"));
    add("map-box", Opens(Map, N + "MenuUI/Top/StarBox/Boxes/Box1", P + "AwardDisPlayUI"), all);
    add("map-box-claim", Opens(MapAt(20), N + "MenuUI/Top/StarBox/Boxes/Box1", P + "AwardDisPlayUI"), all);
    add("map-energy-toast", Toast(Map, N + "MenuUI/Top/Power/AddBtn"));
    add("map-gold", Opens(Map, N + "MenuUI/Top/Gold/AddBtn", P + "ShopUI"), all);
    add("map-diamond", Opens(Map, N + "MenuUI/Top/Diamond/AddBtn", P + "ShopUI"), all);
    add("map-gift", Opens(Map, N + "MenuUI/Right/ForeverGiftBtn", P + "TimeGiftWindows"), all);
    add("map-idle-toast", Toast(Map, N + "MenuUI/Right/AutoBtn"));
    add("map-activity-toast", Toast(Map, N + "MenuUI/Right/ActivityBtn"));
    add("map-shop", Opens(Map, N + "MenuUI/Right/ShopBtn", P + "ShopUI"), all);
    add("map-tasks", Opens(Map, N + "MenuUI/Left/TaskBtn", P + "DailyTask"), all);
    add("map-book", Opens(Map, N + "MenuUI/Left/BookBtn", P + "BookUI"));
    // the dishes of the first 20 levels met and already seen in the book
    add("map-book-later", [](Road& r) {
        r.PrepareProgress(20);
        DataManager::Init();
        for (int level = 1; level <= 21; ++level)
            StuffDataManager::Instance().CheckHaveNewFoodDeLock(DataManagerLevel::Instance().GetLevelDataByLevelId(level));
        UPlayerUtils::Save(PlayerPrefKey::FoodNewBlockList, "");
        return Opens(Map, N + "MenuUI/Left/BookBtn", P + "BookUI")(r);
    });
    // the last spread: the last dish beside the page to come
    add("map-book-end", [](Road& r) {
        if (!Opens(Map, N + "MenuUI/Left/BookBtn", P + "BookUI")(r)) return false;
        while (R::Shown(P + "BookUI/Book/Right/NextBtn")) {
            if (!r.Tap(P + "BookUI/Book/Right/NextBtn")) return false;
            r.Seconds(R::kOpening);
        }
        return true;
    });
    add("map-upgrade-toast", Toast(Map, N + "MenuUI/Bottom/LevelUpBtn"));
    const Reach upgrade = Opens(MapAt(3), N + "MenuUI/Bottom/LevelUpBtn", N + "LevelUI");
    add("map-upgrade", upgrade, all);
    add("map-upgrade-detail", Opens(upgrade, N + "LevelUI/Cards/Content/10003/LvBtn", P + "LevelInfoWindows"), all);
    // short of coins: the rest paid in diamonds
    add("map-upgrade-shortfall", [](Road& r) {
        if (!MapAt(3)(r)) return false;  // the first start's coins granted
        DataManager::setCount(ChapterDataManager::Instance().GetChapterMoneyType(), 25);
        DataManager::setCount(1, 40);
        return Opens(Opens([](Road&) { return true; }, N + "MenuUI/Bottom/LevelUpBtn", N + "LevelUI"),
                     N + "LevelUI/Cards/Content/10003/LvBtn", P + "LevelInfoWindows")(r);
    });
    add("map-upgrade-locked", Opens(upgrade, N + "LevelUI/Cards/Content/10005/LvBtn", P + "LevelInfoWindows"));
    add("map-level-upgrade", Opens(WindowOf(4), P + "LevelInfoUI/Window/UpgradeBtn", N + "LevelUI"));
    add("map-next-city-toast", Toast(Map, N + "MenuUI/Bottom/NextChapterBtn"));
    add("map-street-lock", [](Road& r) { return MapAt(10)(r) && r.Node(11) && r.Opened(P + "DeLockUI"); });
    add("map-idle", Opens(MapAt(12), N + "MenuUI/Right/AutoBtn", N + "AutoModeUI"));
    add("map-idle-profile", Opens(Opens(MapAt(12), N + "MenuUI/Right/AutoBtn", N + "AutoModeUI"), N + "AutoModeUI/Head",
                                  P + "UserSetWindows"));

    // ---- the economy's windows: energy, shop, gift packs, daily tasks
    // the map of a new player who has spent energy down to `energy` points
    auto energyAt = [](int energy) -> Reach {
        return [energy](Road& r) {
            if (!r.Map()) return false;
            PlayerDataManager::SetGamePower(energy);
            EconomyLinks::ShowPowerData();
            r.Seconds(0.1);
            return true;
        };
    };
    // the map of a new player who has done two of the day's three tasks and half the third
    Reach tasksDone = [](Road& r) {
        if (!r.Map()) return false;
        const std::vector<int> today = TaskDataManager::TodayTypes();
        for (size_t i = 0; i < today.size(); ++i)
            if (const UDataTask* row = DataManagerTask::FindTaskDataByType(today[i]))
                TaskDataManager::Instance().AddDailyTaskData(TaskType(today[i]), i < 2 ? row->taskNum : row->taskNum / 2);
        return true;
    };
    const std::string shop = P + "ShopUI/Window/";
    Reach items = Opens(Opens(Map, N + "MenuUI/Right/ShopBtn", P + "ShopUI"), shop + "Tabs/ItemTab", P + "ShopUI");
    add("energy", Opens(energyAt(2), N + "MenuUI/Top/Power/AddBtn", P + "BuyPowerUI"), all);
    add("energy-level-gift", Opens(Map, N + "MenuUI/Right/LevelGiftBtn", P + "LevelEnergyGiftWindows"), all);
    add("energy-level-gift-ready", Opens(MapAt(5), N + "MenuUI/Right/LevelGiftBtn", P + "LevelEnergyGiftWindows"), all);
    add("shop-items", items, all);
    add("shop-energy", Opens(Opens(Map, N + "MenuUI/Right/ShopBtn", P + "ShopUI"), shop + "Tabs/PowerTab", P + "ShopUI"), all);
    add("shop-item-describe", Opens(items, shop + "Cards/Content/ShopIcon0/Icon", P + "ItemDescribeUI"), all);
    const Reach tasks = Opens(tasksDone, N + "MenuUI/Left/TaskBtn", P + "DailyTask");
    add("tasks-done", tasks, all);
    add("tasks-box", Opens(tasks, P + "DailyTask/Window/BoxBtn", P + "AwardDisPlayUI"), all);
    for (int pack = 20001; pack <= 20010; ++pack) add("gift-" + std::to_string(pack), GiftPack(pack), all);
    add("server-offer", ServerOffer, all);

    // ---- the idle street and its windows
    const Reach idle = Opens(MapAt(12), N + "MenuUI/Right/AutoBtn", N + "AutoModeUI");
    const std::string A = N + "AutoModeUI/";
    add("idle-shop", Opens(idle, A + "Builds/23001/LevelBtn", P + "AutoLevelWindows"));
    add("idle-decor", Opens(idle, A + "Train", P + "AutoBuildLvWindows"));
    add("idle-hour", Opens(idle, A + "AccelerateBtn", P + "AutoAccelerateWindows"));
    add("idle-double", Opens(idle, A + "DoubleBtn", P + "AutoBeneDoubleWindows"));
    // back on the map, and an hour later on the street again
    const Reach away = [idle, A](Road& r) {
        if (!idle(r) || !r.Tap(A + "BackBtn") || !r.Opened(N + "MenuUI")) return false;
        engine::WallClock::Set(engine::WallClock::Now().AddSeconds(3600));
        return r.Tap(N + "MenuUI/Right/AutoBtn") && r.Opened(P + "AutoOfflineWindows");
    };
    add("idle-offline", away);
    add("idle-gained", Opens(away, P + "AutoOfflineWindows/PopAnim/SureBtn", P + "AutoGetShowWindows"));
    // the idle street's buffs and contest
    add("idle-buffs", Opens(IdleWith("50000"), A + "MoneyBtn", P + "AutoBuffBuyWindows"));
    add("idle-contest-toast", Toast(IdleWith("1000"), A + "RankBtn"));
    Reach signUp = Opens(IdleWith("5000000"), A + "RankBtn", P + "AutoRankApplyWindows");
    add("idle-contest-signup", signUp);
    Reach contest = Opens(signUp, P + "AutoRankApplyWindows/PopAnim/ApplyBtn", P + "AutoRankWindows");
    add("idle-contest", contest);
    add("idle-contest-rewards", [contest](Road& r) {
        return contest(r) && r.Tap(P + "AutoRankWindows/PopAnim/RewardBtn") && (r.Seconds(0.8), true);
    });
    add("idle-contest-result", IdleSeasonOver());

    // ---- a level and its windows
    // seconds of play, after the start countdown
    add("level-5s", Played(Started(16), 5));
    add("level-20s", Played(Started(16), 20), all, true);
    add("level-60s", Played(Started(16), 60));
    add("level-pause", Opens(Played(Started(8), 3), N + "GameUI/Top/PauseBtn", P + "PauseUI"));
    add("level-pause-leave", Opens(Opens(Played(Started(8), 3), N + "GameUI/Top/PauseBtn", P + "PauseUI"),
                                   P + "PauseUI/Window/ExitBtn", P + "PowerTipsUI"));
    add("level-won", Until(Started(8), true, P + "WinUI"));
    // the rescue offer, with the gift window a player who never paid finds over it closed first
    const Reach offered = Until(Started(8), false, P + "UseItemUI");
    auto closeGift = [](Road& r) {
        if (!R::Shown(P + "TimeGiftWindows")) return true;
        return r.Tap(P + "TimeGiftWindows/Window/CloseBtn") &&
               r.Until([] { return !R::Shown(P + "TimeGiftWindows"); }, 3, "gift window closed") && (r.Seconds(R::kOpening), true);
    };
    const Reach rescue = [offered, closeGift](Road& r) { return offered(r) && closeGift(r); };
    add("level-rescue-gift", offered);
    add("level-rescue", rescue, all);
    add("level-lost", Opens(rescue, P + "UseItemUI/Window/CancelBtn", P + "WinUI"));
    add("level-fail-banner", Until(Started(28), false, P + "FailUI"));
    // the rating, with the video pack a won level may offer over it closed first
    const Reach rating = Until(Started(5), true, P + "GPCommentUI");
    add("level-rating-gift", rating);
    add("level-rating", [rating, closeGift](Road& r) { return rating(r) && closeGift(r); });
    Reach endless = [](Road& r) {
        return Opens(MapAt(69), N + "MenuUI/Bottom/EndlessBtn", P + "LevelInfoUI")(r) && r.Tap(P + "LevelInfoUI/Window/StartBtn") &&
               r.Until([] { return GameUI::Live() && GameUI::Live()->isRun; }, 15, "running level");
    };
    add("level-endless", Played(endless, 20));
    add("level-endless-settle", Until(endless, false, P + "EndlessAccount", 400));

    // ---- the older upgrade panel
    add("older-upgrade", OlderUpgrade(false), all);
    add("older-upgrade-level", OlderUpgrade(true), all);
    add("older-upgrade-shortfall", OlderUpgradeShortfall, all);

    // ---- the birthday activity
    add("activity", Opens(MapAt(44), N + "MenuUI/Right/ActivityBtn", N + "BirthActivityUI"));

    // ---- the tutorial of the first ten levels
    for (int step : {1, 2, 3, 4, 5}) add("tutorial-" + std::to_string(step), LevelStep(1, 1, step), {k9x16}, step == 1);
    add("tutorial-6", ScreenStep(MapAt(1, 5), 6));
    add("tutorial-7", ScreenStep([](Road& r) { return MapAt(1, 6)(r) && r.LevelWindow(2); }, 7));
    add("tutorial-8", LevelStep(2, 8, 8));
    add("tutorial-9", LevelStep(3, 9, 9));
    add("tutorial-10", LevelStep(4, 10, 10));
    add("tutorial-11", LevelStep(4, 10, 11));
    add("tutorial-12", ScreenStep(MapAt(4, 11), 12));
    // the map's step opens the upgrade screen, whose step lifts the steamer's card
    add("tutorial-13", ScreenStep([](Road& r) { return ScreenStep(MapAt(4, 11), 12)(r) && r.PressStep(); }, 13), all);
    add("tutorial-14", LevelStep(6, 14, 14));
    add("tutorial-15", LevelStep(8, 15, 15));
    add("tutorial-16", LevelStep(8, 15, 16));
    add("tutorial-17", LevelStep(10, 17, 17));
    add("tutorial-18", ScreenStep(MapAt(10, 17), 18));
    add("tutorial-19", ScreenStep(MapAt(10, 18), 19));
    add("tutorial-32", ScreenStep(MapAt(10, 19), 32));
    add("tutorial-33", NextStep(ScreenStep(MapAt(10, 19), 32), 33));
    add("tutorial-34", NextStep(NextStep(ScreenStep(MapAt(10, 19), 32), 33), 34));
    // the train's step: on the street of a player past its first steps once the money reaches 10^4
    const Reach rich = [](Road& r) {
        r.PrepareProgress(12);
        UPlayerUtils::Save(GuideDataManager::AutoGuideKey(EnumManager::AutoGuideType::火车), 0);
        AutoBuildDataManager::Instance().SetBenefit(10000);
        return r.Map() && r.Tap(N + "MenuUI/Right/AutoBtn") && r.Opened(N + "AutoModeUI");
    };
    add("tutorial-39", ScreenStep(rich, 39));
    add("tutorial-43", ScreenStep(IdleContestGuide(), 43));
    add("tutorial-44", NextStep(ScreenStep(IdleContestGuide(), 43), 44));
    return s;
}

}  // namespace

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = MakeScreens();
    return screens;
}

const Screen* FindScreen(const std::string& name) {
    for (const Screen& s : Screens())
        if (s.name == name) return &s;
    return nullptr;
}

Visit::Visit(const Screen& screen, Shape shape) : screen_(screen), shape_(shape) {
    harness_ = std::make_unique<engine::testkit::Harness>();
    engine::Random::InitState(20260105);
    road_ = std::make_unique<Road>(*harness_, shape.width, shape.height);
    reached_ = screen.reach && screen.reach(*road_);
    if (!reached_) engine::Debug::LogError("Visit: " + fileName() + " was not reached");
}

Visit::~Visit() {
    painter_.reset();
    list_.reset();
    road_.reset();
    harness_.reset();
}

std::string Visit::fileName() const { return screen_.name + shape_.suffix + ".png"; }

const engine::DrawList& Visit::list() {
    if (!list_) {
        list_ = std::make_unique<engine::DrawList>();
        // The first build lays out texts no frame has drawn yet (headless frames draw nothing),
        // which may grow the font atlas under the texts laid out before: the second has it whole.
        engine::Drawing::Build(*list_);
        *list_ = {};
        engine::Drawing::Build(*list_);
    }
    return *list_;
}

Painter& Visit::painter() {
    if (!painter_) painter_ = std::make_unique<Painter>(shape_.width, shape_.height);
    return *painter_;
}

const Pixels& Visit::picture() {
    if (picture_.empty()) picture_ = painter().Paint(list());
    return picture_;
}

}  // namespace gallery
