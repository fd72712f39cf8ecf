#include "app/autoplay/CampaignPlayer.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <vector>
#include <utility>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/PlayerDataManager.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataFormat.h"
#include "economy/LevelStuffItem.h"
#include "economy/LevelUI.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Random.h"
#include "engine/testing/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TapPoint.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "screens/LevelInfoUI.h"
#include "screens/MenuUI.h"
#include "screens/NoticeGuide.h"
#include "screens/WinUI.h"

namespace autoplay {
namespace {

const std::string kNormal = "UIScene/Canvas/_NormalRoot/";
const std::string kPopups = "UIScene/Canvas/_PopupRoot/";
constexpr int kFramesPerSecond = 64;
constexpr int kTapFrames = 16;             // a quarter of a second between two taps on the screens
constexpr double kScreensSeconds = 600;    // game time the screens may take before a level starts
constexpr double kEnergyStep = 1.0;        // the frame step while waiting for energy
constexpr double kEnergyWaitSeconds = 4 * 3600;
constexpr int kWholeChapter = -1;  // a hunt for stars anywhere in the city

bool Shown(const std::string& path) {
    engine::GameObject* go = engine::testkit::FindByPath(path);
    return go && go->activeInHierarchy();
}

bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
bool Active(const engine::Ref<engine::GameObject>& go) { return Active(go.get()); }
template <class T>
bool Active(const engine::Ref<T>& c) {
    const T* p = c.get();
    return p && p->gameObject()->activeInHierarchy();
}

int Number(const std::string& text) {
    int v = 0;
    return UDataFormat::TryInt(text, v) ? v : -1;
}

// The path of a panel on either root, where it shows; empty when it does not.
std::string PanelShown(const char* name) {
    for (const std::string& root : {kPopups, kNormal})
        if (Shown(root + name)) return root + name;
    return "";
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The buttons that take a gift costing nothing (a star box's award, the level energy gift, a
// finished task's reward, the day's task box); a window is closed by its close button once none
// is left to take.
const char* const kTakeButtons[] = {"GetBtn", "BoxOpen"};

// The path of the first shown descendant of that name, depth first; empty when none.
std::string FindShown(engine::Transform* t, const std::string& path, std::string_view name) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (!Active(child->gameObject())) continue;
        const std::string at = path + "/" + child->gameObject()->name();
        if (child->gameObject()->name() == name) return at;
        if (std::string deeper = FindShown(child, at, name); !deeper.empty()) return deeper;
    }
    return "";
}

// The shown descendants of a window named as a take button, in child order.
void TakeButtons(engine::Transform* t, const std::string& path, std::vector<std::string>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (!Active(child->gameObject())) continue;
        const std::string at = path + "/" + child->gameObject()->name();
        for (const char* name : kTakeButtons)
            if (child->gameObject()->name() == name) out.push_back(at);
        TakeButtons(child, at, out);
    }
}

// The panels on screen, top first, for a report of where the run stuck.
std::string ShownPanels() {
    std::string out;
    for (const char* root : {"UIScene/Canvas/_PopupRoot", "UIScene/Canvas/_NormalRoot"})
        if (engine::GameObject* go = engine::testkit::FindByPath(root))
            for (int i = go->transform()->childCount() - 1; i >= 0; --i)
                if (Active(go->transform()->GetChild(i)->gameObject())) out += " " + go->transform()->GetChild(i)->gameObject()->name();
    if (NoticeGuide::IsShow())
        if (NoticeGuide* guide = UPanelBase<NoticeGuide>::Instance(); guide && guide->guideStep)
        {
            out += " (tutorial step " + std::to_string(guide->guideStep->step) + (guide->isCanClick ? "" : ", waiting") +
                   (guide->emptyClick && Active(guide->emptyClick->gameObject()) ? ", blocked" : "") + ")";
            auto path = [](engine::GameObject* go) {
                std::string p;
                for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) p = "/" + t->gameObject()->name() + p;
                return p;
            };
            auto tip = guide->FingerTip();
            auto btn = guide->clickBtn ? engine::TapPointOf(guide->clickBtn->gameObject()) : std::nullopt;
            out += " btn " + (guide->clickBtn ? path(guide->clickBtn->gameObject()) : std::string("none"));
            if (tip) out += " tip " + std::to_string(int(tip->x)) + "," + std::to_string(int(tip->y)) + " hits " + path(engine::EventSystem::current().Raycast(*tip));
            if (btn) out += " centre " + std::to_string(int(btn->x)) + "," + std::to_string(int(btn->y)) + " hits " + path(engine::EventSystem::current().Raycast(*btn));
        }
    return out;
}

}  // namespace

std::string CampaignLevel::Line() const {
    std::string line = "level " + std::to_string(level) + ": " + Plural(tries, "try", "tries") +
                       (won ? "" : ", not won") + ", stars " + std::to_string(stars) + ", score " +
                       std::to_string(figure) + "/" + std::to_string(target) + ", coins " + std::to_string(coins);
    if (upgrades > 0) line += " (" + Plural(upgrades, "upgrade", "upgrades") + ")";
    return line;
}

std::string CampaignResult::Summary() const {
    int tries = 0, most = 0, at = 0;
    for (const CampaignLevel& l : levels) {
        tries += l.tries;
        if (l.tries > most) most = l.tries, at = l.level;
    }
    const int minutes = int(gameSeconds / 60);
    std::string line = "seed " + std::to_string(seed) + ": " + (finished ? "finished" : "stuck: " + stuck) + ", " +
                       Plural(int(levels.size()), "level", "levels") + ", " + Plural(tries, "try", "tries");
    if (most > 0) line += " (most " + std::to_string(most) + " at level " + std::to_string(at) + ")";
    return line + ", " + Plural(replays, "replay", "replays") + ", " + std::to_string(minutes / 60) + " h " +
           std::to_string(minutes % 60) + " min played";
}

std::string CampaignResult::Table() const {
    std::string out;
    for (const CampaignLevel& l : levels) out += l.Line() + "\n";
    for (const std::string& end : chapterEnds) out += end + "\n";
    return out + Summary() + "\n";
}

CampaignPlayer::CampaignPlayer(engine::testkit::Harness& h, CampaignOptions options) : h_(h), options_(std::move(options)) {}

bool CampaignPlayer::Tap(const std::string& path) {
    calm_ = 0;
    return engine::testkit::Tap(path);
}

CampaignResult CampaignPlayer::Run() {
    CampaignResult result;
    result.seed = options_.seed;
    const double start = engine::Time::time();
    engine::Random::InitState(options_.seed);
    engine::SceneManager::LoadScene(0);
    if (!h_.Until([] { return Shown(kNormal + "LoginUI") && !engine::testkit::FindByPath(kNormal + "LoadingGameUI"); },
                  10 * kFramesPerSecond)) {
        result.stuck = "the title did not come";
        return result;
    }
    Tap(kNormal + "LoginUI/Start");  // the title hides itself on the click

    int chapter = 0;
    for (int level = 1; level <= options_.lastLevel; ++level) {
        const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(level);
        if (!row) {
            result.stuck = "there is no level " + std::to_string(level);
            break;
        }
        if (chapter != 0 && row->chapter != chapter) result.chapterEnds.push_back(ChapterEnd(chapter));
        chapter = row->chapter;
        CampaignLevel rec;
        rec.level = level;
        while (!rec.won && rec.tries < options_.maxTries) {
            if (!ToLevel(level)) break;
            int played = 0;
            bool won = false;
            int figure = 0, target = 0;
            if (!PlayLevel(played, won, figure, target)) break;
            if (played != level) {
                // A level played again for its stars.
                ++result.replays;
            } else {
                if (rec.tries == 0 && !result.levels.empty()) {
                    // The level before is done with once this one runs: the coins left after the
                    // upgrades bought on the way here.
                    CampaignLevel& before = result.levels.back();
                    before.coins = ChapterDataManager::Instance().GetChapterMoney();
                    before.upgrades = std::exchange(upgrades_, 0);
                    if (options_.print) options_.print(before.Line());
                }
                ++rec.tries;
                rec.won = won;
                rec.figure = figure;
                rec.target = target;
            }
            if (!LeaveResult()) break;
        }
        if (!stuck_.empty()) {
            result.stuck = "level " + std::to_string(level) + ": " + stuck_;
            break;
        }
        rec.stars = LevelDataSup::GetPassLevelStar(row);
        if (!rec.won) {
            result.levels.push_back(rec);
            result.stuck = "level " + std::to_string(level) + " lost " + Plural(rec.tries, "time", "times");
            if (options_.print) options_.print(rec.Line());
            break;
        }
        // The upgrades after the level are bought on the way into the next one; its line is
        // finished then.
        rec.coins = ChapterDataManager::Instance().GetChapterMoney();
        result.levels.push_back(rec);
    }
    if (result.stuck.empty()) {
        result.finished = true;
        if (chapter) result.chapterEnds.push_back(ChapterEnd(chapter));
        if (options_.print && !result.levels.empty()) options_.print(result.levels.back().Line());
    }
    result.gameSeconds = engine::Time::time() - start;
    return result;
}

std::string CampaignPlayer::ChapterEnd(int chapter) const {
    std::string line = "chapter " + std::to_string(chapter) + " ends with " +
                       std::to_string(DataManager::getCount(ChapterDataManager::Instance().GetChapterMoneyType())) +
                       " coins; stations";
    for (UDataStuff* row : StuffDataManager::Instance().GetStuffDataListBySection(chapter))
        if (row->levelMax > 1) line += " " + std::to_string(row->id) + ":" + std::to_string(StuffDataSup::GetStuffLv(row));
    return line;
}

// ---------------------------------------------------------------------------------------------
// The screens

bool CampaignPlayer::ToLevel(int level) {
    calm_ = 0;
    upgradesDone_ = false;
    buying_ = false;
    tasksLooked_ = giftLooked_ = false;
    taken_.clear();
    const bool started = h_.Until([&] {
        player_.Tick();
        if (GameUI* ui = GameUI::Live(); ui && ui->isRun) return true;
        if (NoticeGuide::IsShow() || GameUI::Live()) {
            calm_ = 0;  // the tutorial's finger, or a level on its way in
            return false;
        }
        if (++calm_ < kTapFrames) return false;
        if (!Act(level)) calm_ = kTapFrames / 2;  // nothing to tap yet: look again soon
        return !stuck_.empty();
    }, int(kScreensSeconds * kFramesPerSecond));
    if (!stuck_.empty()) return false;
    if (!started)
        stuck_ = "no level started within " + std::to_string(int(kScreensSeconds)) + " s on the screens (showing:" +
                 ShownPanels() + "; finger taps " + std::to_string(player_.stats().taps) + ", missed " +
                 std::to_string(player_.stats().missed) + ")";
    return started;
}

bool CampaignPlayer::Act(int level) {
    heading_ = level;
    if (OnPopup()) return true;
    if (!PanelShown(LevelUI::C_NAME).empty()) return OnUpgradeScreen();
    if (!PanelShown(LevelInfoUI::C_NAME).empty()) return OnLevelWindow();
    if (Shown(kPopups + "WinUI")) return LeaveResult();
    // A screen the road does not go through (a window of the map, one a tutorial step led into):
    // its gifts taken, then left by its close or back button.
    if (TakeOrClose(kNormal)) return true;
    if (Shown(kNormal + "MenuUI")) return OnMap(level);
    return false;
}

bool CampaignPlayer::OnPopup() {
    // The upgrade's detail window: its upgrade button for the card chosen, else closed.
    if (std::string win = PanelShown("LevelInfoWindows"); !win.empty()) {
        const bool buy = std::exchange(buying_, false) && Shown(win + "/Window/LvBtn");
        if (buy) ++upgrades_, boughtHere_ = true;
        return Tap(win + (buy ? "/Window/LvBtn" : "/Window/CloseBtn"));
    }
    // A street locked by keys: unlocked when the keys are there, else the finder of a level
    // that still lacks its stars.
    if (std::string lock = PanelShown("DeLockUI"); !lock.empty()) {
        if (Shown(lock + "/Window/DeLockBtn")) return Tap(lock + "/Window/DeLockBtn");
        // Short of keys: a level of the street before is played again for its stars.
        if (MenuUI* map = UPanelBase<MenuUI>::Instance(); map && engine::IsAlive(map)) {
            const int index = map->FindLevelIndex(heading_);
            if (index >= 0) hunt_ = map->levelDataList[size_t(index)]->section - 1;
        }
        return Tap(lock + "/Window/FindBtn");
    }
    if (std::string find = PanelShown("FindLevelUI"); !find.empty()) return Tap(find + "/Window/FindBtn");
    if (std::string power = PanelShown("BuyPowerUI"); !power.empty()) {
        Tap(power + "/Window/CloseBtn");
        WaitForEnergy();
        return true;
    }
    // Any other window over the screens: a free gift taken, else closed.
    return TakeOrClose(kPopups);
}

bool CampaignPlayer::TakeOrClose(const std::string& rootPath) {
    engine::GameObject* root = engine::testkit::FindByPath(rootPath.substr(0, rootPath.size() - 1));
    if (!root) return false;
    for (int i = root->transform()->childCount() - 1; i >= 0; --i) {
        engine::GameObject* panel = root->transform()->GetChild(i)->gameObject();
        if (!Active(panel)) continue;
        // The screens of the road itself, and the level's own windows (the automatic player's).
        static const std::set<std::string> road = {MenuUI::C_NAME, GameUI::C_NAME, LevelUI::C_NAME, LevelInfoUI::C_NAME,
                                                   WinUI::C_NAME, "UseItemUI", "NoticeGuide"};
        if (road.count(panel->name())) continue;
        const std::string path = rootPath + panel->name();
        std::vector<std::string> takes;
        TakeButtons(panel->transform(), path, takes);
        // A tap another window took (one drawn over this one) goes on to the next window.
        for (const std::string& take : takes)
            if (taken_.insert(take).second && Tap(take)) return true;
        for (const char* close : {"CloseBtn", "CancelBtn", "BackBtn"})
            if (std::string at = FindShown(panel->transform(), path, close); !at.empty()) {
                if (Tap(at)) return true;
                break;
            }
    }
    return false;
}

bool CampaignPlayer::OnMap(int level) {
    MenuUI* map = UPanelBase<MenuUI>::Instance();
    if (!map || !engine::IsAlive(map)) return false;
    // A star box whose glow shows it can be opened.
    if (map->lightParent && map->boxParent)
        for (int i = 0; i < map->lightParent->childCount() && i < map->boxParent->childCount(); ++i)
            if (Active(map->lightParent->GetChild(i)->gameObject()) && Active(map->boxParent->GetChild(i)->gameObject())) {
                std::optional<engine::Vector2> at = engine::TapPointOf(map->boxParent->GetChild(i)->gameObject());
                calm_ = 0;
                if (at) return engine::testkit::TapAt(*at);
            }
    // The day's tasks while their button's red dot shows a reward to take, and the level energy
    // gift while its button stands: each looked at once between two levels.
    if (!tasksLooked_ && Active(map->taskRedDotObj)) {
        tasksLooked_ = true;
        return Tap(kNormal + "MenuUI/Left/TaskBtn");
    }
    if (!giftLooked_ && Active(map->levelEnergyGift)) {
        giftLooked_ = true;
        std::optional<engine::Vector2> at = engine::TapPointOf(map->levelEnergyGift.get());
        calm_ = 0;
        if (at) return engine::testkit::TapAt(*at);
    }
    const UDataLevel* row = DataManagerLevel::Instance().GetLevelDataByLevelId(level);
    if (!row) return false;
    if (row->chapter > map->curChapterId && hunt_ == 0) {
        // The next city's button; when it stays shut (too few stars), a level of this city is
        // played again for its stars.
        if (!std::exchange(nextChapterAsked_, true)) return Tap(kNormal + "MenuUI/Bottom/NextChapterBtn");
        nextChapterAsked_ = false;
        hunt_ = kWholeChapter;
    }
    if (hunt_ != 0) {
        // A level played again: of the street before the locked one (or of the whole city), the
        // first among those whose nodes show the fewest stars.
        const UDataLevel* pick = nullptr;
        for (const UDataLevel* shown : map->levelDataList) {
            if (shown->specialLevel || shown->level > ChapterDataManager::GetChapterLevel(map->curChapterId)) continue;
            if (hunt_ != kWholeChapter && shown->section != hunt_) continue;
            if (!pick || LevelDataSup::GetPassLevelStar(shown) < LevelDataSup::GetPassLevelStar(pick)) pick = shown;
        }
        hunt_ = 0;
        if (pick) level = pick->level;
    }
    const int index = map->FindLevelIndex(level);
    if (index < 0) {
        stuck_ = "the map shows no node of level " + std::to_string(level);
        return false;
    }
    const std::string node = kNormal + "MenuUI/Map/Content/Map" + std::to_string(map->curChapterId) + "/Level/" +
                             std::to_string(index) + "/Level";
    engine::GameObject* go = engine::testkit::FindByPath(node);
    std::optional<engine::Vector2> at = go ? engine::TapPointOf(go) : std::nullopt;
    if (!at) return false;
    engine::GameObject* top = engine::EventSystem::current().Raycast(*at);
    if (top && top->transform()->IsChildOf(go->transform())) return Tap(node);
    // A node off the screen or under the side buttons: the map dragged to bring it to the middle,
    // slowly and held still before the finger lifts, so it does not glide on past it.
    const engine::Vector2 from{540, at->y}, to{540 + std::clamp(540 - at->x, -900.f, 900.f), at->y};
    engine::Input::InjectMouseButton(0, true, from);
    h_.Frame();
    for (int i = 1; i <= 30; ++i) {
        engine::Input::InjectMouseMove(from + (to - from) * (float(i) / 30));
        h_.Frame();
    }
    h_.Frames(kFramesPerSecond / 4);
    engine::Input::InjectMouseButton(0, false, to);
    calm_ = 0;
    return true;
}

bool CampaignPlayer::OnLevelWindow() {
    LevelInfoUI* window = UPanelBase<LevelInfoUI>::Instance();
    if (!window || !engine::IsAlive(window) || !window->isCanClick) return false;
    const std::string path = PanelShown(LevelInfoUI::C_NAME);
    if (!upgradesDone_ && Active(window->redDotObj)) {
        boughtHere_ = false;
        return Tap(path + "/Window/UpgradeBtn");
    }
    // With no energy the start button opens the energy window, which is closed; then it waits.
    return Tap(path + "/Window/StartBtn");
}

bool CampaignPlayer::OnUpgradeScreen() {
    LevelUI* screen = LevelUI::Live();
    if (!screen) return false;
    const std::string path = PanelShown(LevelUI::C_NAME);
    const int coins = screen->coinCountText ? Number(screen->coinCountText->text) : -1;
    for (const engine::Ref<LevelStuffItem>& ref : screen->items) {
        LevelStuffItem* card = ref.get();
        if (!card || !Active(card->redDot)) continue;
        const bool free = Active(card->vTagObj);
        const int price = card->costText ? Number(card->costText->text) : -1;
        if (!free && (price < 0 || coins < price)) break;
        // The card's button opens its detail window, whose upgrade button pays.
        engine::GameObject* button = nullptr;
        for (int i = 0; i < card->transform()->childCount() && !button; ++i)
            if (card->transform()->GetChild(i)->gameObject()->name() == "LvBtn") button = card->transform()->GetChild(i)->gameObject();
        std::optional<engine::Vector2> at = button ? engine::TapPointOf(button) : std::nullopt;
        if (!at) break;
        buying_ = true;
        calm_ = 0;
        return engine::testkit::TapAt(*at);
    }
    // Nothing (more) to buy now: back to the pre-level window, which opens the screen again after
    // a purchase (the screen marks its recommendation as it opens).
    upgradesDone_ = !boughtHere_;
    return Tap(path + "/BackBtn");
}

void CampaignPlayer::WaitForEnergy() {
    // Nothing to do but wait: the game's clock runs on in long frames until a point is back.
    h_.Until([] { return PlayerDataManager::GetGamePower() >= 1; },
             int(kEnergyWaitSeconds / kEnergyStep), kEnergyStep);
    calm_ = 0;
}

// ---------------------------------------------------------------------------------------------
// The level

bool CampaignPlayer::PlayLevel(int& number, bool& won, int& figure, int& target) {
    number = LevelInfoManager::Instance().levelID();
    const bool ended = h_.Until([&] {
        player_.Tick();
        if (GameUI* ui = GameUI::Live()) target = ui->starTargetNum;
        return Shown(kPopups + "WinUI");
    }, int(options_.levelSeconds * kFramesPerSecond));
    if (!ended) {
        stuck_ = "level " + std::to_string(number) + " gave no result within " + std::to_string(int(options_.levelSeconds)) +
                 " s (showing:" + ShownPanels() + ")";
        return false;
    }
    WinUI* win = UPanelBase<WinUI>::Instance();
    won = win && win->isWin;
    figure = win ? win->finishNum : 0;
    return true;
}

bool CampaignPlayer::LeaveResult() {
    int wait = 0;
    const bool back = h_.Until([&] {
        player_.Tick();
        if (Shown(kNormal + "MenuUI") && !GameUI::Live() && !Shown(kPopups + "WinUI")) return true;
        if (NoticeGuide::IsShow() || ++wait % (2 * kTapFrames) != 0) return false;
        if (!OnPopup() && Shown(kPopups + "WinUI")) engine::testkit::TapAt({540, 120});
        return false;
    }, 60 * kFramesPerSecond);
    if (!back) stuck_ = "the result did not lead back to the map";
    return back;
}

}  // namespace autoplay
