#!/usr/bin/env python3
"""Writes the game's content from content/description.py.

    scripts/gen_content.py [--out DIR] [--description FILE]
        DIR defaults to resources/, FILE to content/description.py

Writes DIR/CFG/<Table>.json (one JSON array of row objects per table, cells by column name,
booleans as 0/1), DIR/Language/<code>.txt, DIR/data/name/Name.txt, each customer's model
DIR/NPC/<prefab>.json with its skeleton DIR/NPC/<prefab>/skeleton.json, and the layouts
DIR/UIPrefabs/GameUI.json (the level panel), DIR/UIPrefabs/GameLevel/<kitchen>.json and the coin
pile's idle animation DIR/Anim/CoinsIdle.json. The output
depends only on the description, so CI regenerates it into a temporary folder and compares it with
what is committed. Test fixtures are descriptions of their own (tests/fixtures/*/description.py,
which may start from the game's and change a few things), written by the same code.
"""
import argparse
import importlib.util
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.join(ROOT, "content"))
D = None  # the description module, loaded by load_description()


def load_description(path):
    """Loads the description at path as module D (a fixture may `from description import *`)."""
    global D
    spec = importlib.util.spec_from_file_location("description_in_use", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    D = module
    return module

# Columns of every table, in the order rows are written: name:type (i int, f float, b bool 0/1,
# s text). They are the row classes' columns; a cell left out gets the type's empty value. The
# paired columns of UDataEquip are written as text "value&increment".
COLUMNS = {
    "UDataLevel": (
        "id:i name:s level:i specialLevel:b npcLib:s foodLib:s fixFood:s sameFoodNum:i "
        "foodScreenNum:s specialFood:s countLib:s waveTime:f interValTime:f levelType:s "
        "lostCondition:s levelTarget:s section:i keyStar:i keyDelockCnt:i discardCnt:i "
        "guideStep:i storyId:i levelPrefab:s chapter:i powerCost:i levelBg:s desk:s Decorate:s "
        "recordSkillID:i stuffSection:i isAcLevel:b"
    ),
    "UDataEndLessLevel": (
        "id:i name:s level:i openCondition:i chanllengeCnt:i minTime:f reduceTime:f startReduce:i "
        "invertCnt:i startProp:s finialProp:s propVal:f invertProp:i Icon:s"
    ),
    "UDataStuff": (
        "id:i name:s section:i StuffType:s addNum:i foodIcon:s priority:i levelMax:i countMax:i "
        "modelType:i nextStuff:i makeTime:s failTime:f goldNum:s openLevel:i cookAudio:s "
        "countDownAudio:s lvSprite:s StuffIcon:s ripeFoodIcon:s bgIcon:s stuffLevelType:i "
        "guideThree:b"
    ),
    "UDataFood": (
        "id:i name:s foodDescribe:s stuff:s stuff_gold:s complex:i foodIcon:s desplay:b "
        "foodScale:f isFirstGuide:b"
    ),
    "UDataNPC": (
        "id:i name:s prefab:s waitTime:f angerTime:f ignoreAnger:b waitAudio:s enterAudio:s "
        "eatAudio:s"
    ),
    "UDataSkill": (
        "id:i name:s maxLevel:i namePic:s describe:s effectVal:f levelOpen:i levelExp:s "
        "initTime:i hurtRate:i addHp:i buffId:i buffTarget:i bufferRound:i buffRatio:i icon:f "
        "itemId:i skillType:i"
    ),
    "UDataStage": "id:i name:s itemDes:s itemType:i itemEffect:i itemId:i Icon:s watchVideo:i",
    "UDataChapter": (
        "id:i name:s chapter:i chapterOpen:b Icon:s starOpen:i levelOpen:i diamondOpen:i "
        "starAward:s awardItem:s nextChapterAward:s chapterMoney:i"
    ),
    "UDataAcChapter": "id:i name:s currencyType:i acChapterLocal:s acSaveReward:s",
    "UDataACStuffLvel": (
        "id:i name:s levelID:i cakeLevl:i cakePotLevel:i cakePlateLevel:i chocolateLevel:i "
        "creamLevel:i fruitLevek:i fruitBasketLevel:i candleLevel:i cafeLevel:i cafeMecLevel:i"
    ),
    "UDataShop": "id:i name:s tag:i costType:i price:i goodsId:s goodsNum:i englishMoney:f specialTag:i",
    "UDataItem": "id:i name:s describe:s icon:s canBeUsed:b sellPrice:f pileAmount:i value:i shopId:i",
    "UDataTask": "id:i name:s describe:s taskIcon:s taskType:i taskNum:i costDiamond:i awardNum:i",
    "UDataPushGift": "id:i name:s PushGiftBuyCount:i PushGiftAPrice:f PushLocalKey:s isVideoGift:b",
    "UDataGuide": (
        "id:i name:s step:i selectTran:s clickBtn:s targetPath:s recordStep:i guideType:i "
        "nextStep:i fingerRotate:s flyTime:f scaleVal:f closeUI:b openCOndition:i guideUI:s "
        "uiCondition:i levelCondition:s waitTime:f guideAudio:s foodStuff:s dragPos:s describe:s "
        "describPos:s foodArr:s stuffArr:s foodStick:b"
    ),
    "UDataOptionalGuide": "id:i name:s step:i path:s stuffId:i stuffType:i fingerPos:s",
    "UDataStory": (
        "id:i name:s storyId:i iconName:s describe:s IconPos:b record:b recordId:i waitTime:f "
        "nextStoryId:i openCondition:i openNum:i guideId:i audio:s alpha:f"
    ),
    "UDataAuto": (
        "id:i name:s openLevel:i psName:s beneLevelCost:f beneLevelAdd:f beneBaseCount:f "
        "timeLevelCost:i timeLevelAdd:f timeBaseCount:i timeReduce:f LevelAchieve:s"
    ),
    "UDataAutoBuff": "id:i name:s BuffBuild:i BuffType:i BuffNum:f",
    "UDataUIBuild": "id:i name:s buffNum:s levelCost:s",
    "UDataBaseConfig": "id:i name:s autoRewardStr:s baseBuffCost:i buffCostC:f",
    "UDataEnum": "id:i name:s enumID:i stuffModelType:s",
    "UDataEquip": (
        "id:i name:s icon:s parts:i quality:i level:i describe:s attack:s hp:s defence:s dodge:s "
        "critChance:s"
    ),
    "UDataBuff": (
        "id:i name:s memo:i ani:i status:i triggerRate:i attackAdd:i defenceAdd:i speedAdd:i "
        "dodgeAdd:i critRate:i isRemove:b cdTime:i"
    ),
    "UDataSoundGroup": "id:i name:s count:i path:s info:s",
    "UDataSoundProp": (
        "id:i name:s group:s scene:s sndName:s loop:b preload:b priority:i volume:f minDistance:i "
        "maxDistance:i"
    ),
}
# Tables whose rows name their kind (UDataType members); the later tables have none.
KINDED = {"UDataItem", "UDataSkill", "UDataBuff", "UDataEquip", "UDataShop", "UDataSoundGroup",
          "UDataSoundProp", "UDataNPC", "UDataFood", "UDataStuff", "UDataLevel", "UDataEnum",
          "UDataGuide", "UDataChapter", "UDataEndLessLevel", "UDataStage", "UDataStory",
          "UDataOptionalGuide", "UDataTask"}

DEFAULTS = {"i": 0, "f": 0.0, "b": 0, "s": ""}


def columns(table):
    spec = COLUMNS[table]
    return [tuple(c.split(":")) for c in spec.split()]


class Tables:
    def __init__(self):
        self.rows = {t: [] for t in COLUMNS}

    def add(self, table, **cells):
        cols = columns(table)
        known = {c for c, _ in cols}
        unknown = set(cells) - known
        if unknown:
            raise ValueError(f"{table}: unknown columns {sorted(unknown)}")
        row = {}
        for col, kind in cols:
            value = cells.get(col, DEFAULTS[kind])
            if kind == "b":
                value = 1 if value else 0
            elif kind == "i":
                if isinstance(value, bool) or not isinstance(value, int):
                    raise ValueError(f"{table} {cells.get('id')}: {col} must be an int, not {value!r}")
            elif kind == "f":
                value = float(value)
            elif kind == "s":
                value = str(value)
                if "&" in value and table != "UDataEquip":
                    raise ValueError(f"{table} {cells.get('id')}: '&' in {col} would split the cell")
            row[col] = value
        if table in KINDED:
            row["dataType"] = table
        self.rows[table].append(row)
        return row


def ints(values, sep=";"):
    return sep.join(str(v) for v in values)


def lerp(a, b, t):
    return a + (b - a) * t


def round_to(value, step):
    return max(step, int(round(value / step)) * step)


# ---------------------------------------------------------------------------------------------
# Kitchens


def station_open_levels(kitchen, chapter_first):
    """A station opens one level before the first level that orders a dish using it; stations
    needed from the chapter's first level are open from the start (0)."""
    first_use = {}
    for dish in ordered_dishes(kitchen):
        for sid in dish[4] + dish[5]:
            first_use[sid] = min(first_use.get(sid, 10 ** 9), dish[7])
    # a station feeding a successor opens with it
    for st in kitchen["stations"]:
        if st[11]:
            first_use[st[0]] = min(first_use.get(st[0], 10 ** 9), first_use.get(st[11], 10 ** 9))
    opens = {}
    for sid, level in first_use.items():
        opens[sid] = 0 if level <= chapter_first else level - 1
    return opens


def ordered_dishes(kitchen):
    """The dishes customers order; a stage of assembly (first level 0) is made, never ordered."""
    return [d for d in kitchen["dishes"] if d[7] > 0]


def add_stations(t, kitchen, section, chapter_first, level_type):
    opens = station_open_levels(kitchen, chapter_first)
    for (sid, key, zh, en, model, lv_max, count_max, add_num, make, fail, gold, nxt, tab, prio,
         cook, countdown) in kitchen["stations"]:
        make_cell = make if isinstance(make, str) else ints(make)
        per_level = lambda prefix: ints([f"{prefix}{key}_{i}" for i in range(1, lv_max + 1)])
        product = next((d[1] for d in kitchen["dishes"] if d[4][-1] == sid), key)
        t.add("UDataStuff", id=sid, name=f"stuff_name_{sid}", section=section, StuffType=f"{tab}_0",
              addNum=add_num, foodIcon=f"food_{product}", priority=prio, levelMax=lv_max,
              countMax=count_max, modelType=model, nextStuff=nxt, makeTime=make_cell,
              failTime=float(fail), goldNum=ints(gold), openLevel=opens.get(sid, 0),
              cookAudio=cook, countDownAudio=countdown, lvSprite=per_level("stuff_"),
              StuffIcon=per_level("stuff_icon_"), ripeFoodIcon=per_level("ripe_"),
              bgIcon=per_level("stuff_bg_"), stuffLevelType=level_type,
              guideThree=sid in (10003, 10021))


def add_dishes(t, kitchen):
    for (did, key, zh, en, recipe, gold_extra, complexity, _first) in kitchen["dishes"]:
        t.add("UDataFood", id=did, name=f"food_name_{did}", foodDescribe=f"food_desc_{did}",
              stuff=ints(recipe, ","), stuff_gold=ints(gold_extra, ","), complex=complexity,
              foodIcon=f"food_{key}", desplay=_first > 0, foodScale=1.3 if len(recipe) < 3 else 1.2,
              isFirstGuide=_first > 0 and len(recipe) >= 3)


def dish_value(kitchen, dish, level):
    gold = {st[0]: st[10] for st in kitchen["stations"]}
    total = 0
    for sid in dish[4] + dish[5]:
        row = gold[sid]
        total += row[min(level, len(row)) - 1]
    return total


# ---------------------------------------------------------------------------------------------
# Levels


def count_lib(e):
    cell = D.CURVE["countLib"][0][1]
    for start, value in D.CURVE["countLib"]:
        if e >= start:
            cell = value
    return cell


def mean_order(cell):
    entries = [tuple(int(x) for x in entry.split("_")) for entry in cell.split(";")]
    weight = sum(w for _, w in entries)
    return sum((i + 1) * w for i, (_, w) in enumerate(entries)) / weight


def level_shape(e, n, plain_first, level):
    """(level kind, target kind, lose) of a level at curve position e."""
    c = D.CURVE
    over = c["overrides"].get(level, {})
    plain = n < plain_first
    kind = 1
    if not plain and e >= c["timeFrom"] and (e - c["timeFrom"]) % c["timeEvery"] == 0:
        kind = 2
    target = 1
    if not plain and e >= c["ordersFrom"] and (e - c["ordersFrom"]) % c["ordersEvery"] == 0:
        target = 3
    elif not plain and e >= c["likesFrom"] and (e - c["likesFrom"]) % c["likesEvery"] == 0:
        target = 2
    lose = (0, 0)
    if not plain and e >= c["loseFrom"] and (e - c["loseFrom"]) % c["loseEvery"] == 0:
        lose = c["lose"][((e - c["loseFrom"]) // c["loseEvery"]) % len(c["lose"])]
    lose = over.get("lose", lose)
    return kind, target, lose


def distinct_menu(dishes, customers, kind, npc, seconds, wave, spread, lib, level, played, taught):
    """The dishes and customer count of a level. A taught level (past the tutorial's first levels,
    not an activity level) plays a game no earlier taught level of its chapter gives: the whole
    menu when that is new, else the menu less one of its older dishes, taken in turn from the
    level number (a level keeps the dish it brings), else one customer more; the game is noted in
    played."""
    def game(menu, count):
        return (tuple(d[0] for d in menu), tuple(customers), kind, count if kind == 1 else seconds,
                wave, spread, lib)

    def shorter_menus():
        older = [d for d in dishes if d[7] != level]
        if len(dishes) < 4:
            return
        for k in range(len(older)):
            left_out = older[(level + k) % len(older)]
            yield [d for d in dishes if d is not left_out]

    if taught:
        for count in range(npc, npc + 4):
            for menu in [dishes, *shorter_menus()]:
                if game(menu, count) not in played:
                    played.add(game(menu, count))
                    return menu, count
        raise SystemExit(f"level {level}: no game of its own left; widen the curve")
    return dishes, npc


def level_rows(t, kitchen, levels, chapter, next_id, guide_steps, extra):
    """Adds the normal levels of one kitchen; returns the next free row id."""
    c = D.CURVE
    offset = kitchen.get("curveOffset", 0)
    plain_first = kitchen.get("plainFirst", 0)
    boosters = [b for b in D.BOOSTERS if b[0] in kitchen.get("boosters", [b[0]])]
    new_dish_levels = {d[7] for d in ordered_dishes(kitchen)}
    # the games this chapter's levels already give (the activity's levels are left as they are)
    played = None if extra.get("isAcLevel") else set()
    for n, level in enumerate(levels):
        e = n + offset
        t_curve = min(1.0, e / 69.0)
        all_dishes = [d for d in ordered_dishes(kitchen) if d[7] <= level]
        customers = sorted(cid for cid, first in kitchen["customers"].items() if first <= level)
        kind, target, (lose, limit) = level_shape(e, n, plain_first, level)
        wave = lerp(c["wave"][0][0], c["wave"][1][0], t_curve)
        # a breather past the tutorial: the level that brings a dish, and the one before a timed
        # or lose-condition level, let customers come a little slower
        next_kind, _, (next_lose, _) = level_shape(e + 1, n + 1, plain_first, level + 1)
        taught = played is not None and level > c.get("tutorialLevels", 0)
        if taught and (level in new_dish_levels or next_kind == 2 or next_lose):
            wave += c.get("breather", 0.0)
        wave = round(wave, 1)
        spread = round(lerp(c["wave"][0][1], c["wave"][1][1], t_curve), 1)
        start, every, cap = c["customers"]
        npc = min(cap, start + e // every)
        s0, s_every, s_cap = c["seconds"]
        seconds = min(s_cap, s0 + 5 * (e // s_every))
        lib = count_lib(e)
        dishes, npc = distinct_menu(all_dishes, customers, kind, npc, seconds, wave, spread, lib, level,
                                    played, taught)
        if kind == 1:
            counts = [npc, npc + 1, npc + 1]
            level_type = ints([f"1_{v}" for v in counts])
        else:
            counts = [max(4, int(seconds / (wave + c.get("timeLevelGap", 6.0))))] * 3
            level_type = ints([f"2_{seconds}", f"2_{seconds}", f"2_{seconds - 10}"])
        # coins are priced on the kitchen a player arriving at the level has: every station open,
        # none upgraded (the automatic player of the tests plays it so)
        station_level = 1
        value = sum(dish_value(kitchen, d, station_level) for d in dishes) / len(dishes)
        share = [lerp(a, b, t_curve) for a, b in zip(*c["coinShare"])]
        if target == 1:
            best = [cnt * mean_order(lib) * value for cnt in counts]
            goal = [round_to(b * s, 5) for b, s in zip(best, share)]
        else:
            goal = [max(2, math.ceil(cnt * s)) for cnt, s in zip(counts, (0.6, 0.7, 0.8))]
        for i in (1, 2):
            goal[i] = max(goal[i], goal[i - 1])
        section = n // c["sectionSize"] + 1
        keys = extra.get("keys", True)
        gate = c["keysToOpen"] if keys and n % c["sectionSize"] == 0 and section > 1 else 0
        key_star = 0 if not keys or (chapter == 1 and n < c["freeKeyLevels"]) else c["keyStar"]
        recommended = 0
        open_boosters = [b for b in boosters if b[4] <= level - 1]
        if open_boosters:
            wanted = {2: 150, 1: 153}.get(kind if kind == 2 else target, 151)
            if lose == 1:
                wanted = 152
            pick = next((b for b in open_boosters if b[1] == wanted), open_boosters[-1])
            recommended = pick[0]
        cells = dict(id=next_id, name=f"level_name_{level}", level=level,
              npcLib=ints(customers), foodLib=ints(d[0] for d in dishes),
              sameFoodNum=2 if len(dishes) >= 2 else 0, countLib=lib, waveTime=wave,
              interValTime=spread, levelType=level_type, lostCondition=ints([lose] * 3),
              levelTarget=ints(f"{target}_{g}" for g in goal), section=section, keyStar=key_star,
              keyDelockCnt=gate, discardCnt=limit, guideStep=guide_steps.get(level, 0),
              levelPrefab=kitchen["kitchen"], chapter=chapter, powerCost=1, levelBg=kitchen["bg"],
              desk=kitchen["desk"], Decorate=f"decorate_{chapter}", recordSkillID=recommended,
              stuffSection=extra.get("stuffSection", chapter), isAcLevel=extra.get("isAcLevel", False))
        # an override may also set whole cells of the row
        cells.update(c["overrides"].get(level, {}).get("cells", {}))
        t.add("UDataLevel", **cells)
        next_id += 1
    return next_id


def endless_rows(t, kitchen, chapter, level_id, endless_id, sections):
    info = kitchen["endless"]
    t.add("UDataLevel", id=level_id, name=f"level_name_{info['level']}", level=info["level"],
          specialLevel=True, npcLib=ints(sorted(kitchen["customers"])),
          foodLib=ints(d[0] for d in ordered_dishes(kitchen)), sameFoodNum=2, countLib="1_3;2_4;3_3",
          waveTime=4.0, interValTime=1.0, levelType="2_180;2_180;2_180", lostCondition="4;4;4",
          levelTarget="1_99999;1_99999;1_99999", section=sections, keyStar=0, discardCnt=3,
          levelPrefab=kitchen["kitchen"], chapter=chapter, powerCost=1, levelBg=kitchen["bg"],
          desk=kitchen["desk"], Decorate=f"decorate_{chapter}", recordSkillID=2001,
          stuffSection=chapter)
    t.add("UDataEndLessLevel", id=endless_id, name=f"endless_name_{chapter}", level=info["level"],
          openCondition=info["open"], chanllengeCnt=info["tries"], minTime=8.0, reduceTime=1.0,
          startReduce=10, invertCnt=3, startProp="1_60;2_30;3_10", finialProp="1_20;2_40;3_40",
          propVal=2.0, invertProp=4, Icon="endless_icon")


def guide_text_place(target):
    """Where a tutorial step's explanation stands (from the screen's centre): below the kitchen
    when it points at a station, so the station stays in sight; else below the middle."""
    return "0;-760;0" if "/LevelParent/" in target else "0;-260;0"


def station_button(kind, fields):
    """A step on a kitchen station waits for the station's own tap button: its "ClickBtn", or the
    first place's for a station whose places take the taps."""
    path = fields.get("selectTran", "")
    if "/Stuff/" not in path or kind not in ("button", "ripe", "combo"):
        return ""
    kitchen_name, station = path.split("/LevelParent/")[1].split("/Stuff/")
    kitchen = next(k for k in LEVEL_KITCHENS() if k["kitchen"] == kitchen_name)
    stuff = next(c for c in kitchen_layout(kitchen)["children"] if c["name"] == "Stuff")
    node_ = next(c for c in stuff["children"] if c["name"] == station)
    names = [c["name"] for c in node_.get("children", [])]
    return "ClickBtn" if "ClickBtn" in names else "Num_1/ClickBtn"


# ---------------------------------------------------------------------------------------------


def build():
    t = Tables()

    guide_steps = {where: step for step, where, *_ in D.GUIDE
                   if isinstance(where, int) and step == min(s for s, w, *_ in D.GUIDE if w == where)}

    # kitchens and dishes
    shanghai, chengdu, xian = D.CHAPTERS
    for kitchen in (shanghai, chengdu):
        add_stations(t, kitchen, kitchen["chapter"], kitchen["first"], 0)
        add_dishes(t, kitchen)
    bd = D.BIRTHDAY
    add_stations(t, bd, bd["id"], bd["first"], 1)
    add_dishes(t, bd)

    # levels: each chapter's normal levels, then its endless level; then the activity levels
    level_id, endless_id = 11001, 15001
    for kitchen in (shanghai, chengdu):
        levels = range(kitchen["first"], kitchen["last"] + 1)
        level_id = level_rows(t, kitchen, levels, kitchen["chapter"], level_id, guide_steps, {})
        sections = (len(levels) - 1) // D.CURVE["sectionSize"] + 1
        endless_rows(t, kitchen, kitchen["chapter"], level_id, endless_id, sections)
        level_id += 1
        endless_id += 1
    ac_levels = range(bd["first"], bd["first"] + bd["count"])
    level_rows(t, bd, ac_levels, bd["id"], level_id, {},
               {"stuffSection": bd["id"], "isAcLevel": True, "keys": False})
    for i, level in enumerate(ac_levels):
        lv = 1 + (i * 3) // bd["count"]          # 1, then 2, then 3 over the event
        t.add("UDataACStuffLvel", id=22001 + i, name=f"ac_level_{level}", levelID=level,
              cakeLevl=lv, cakePotLevel=lv, cakePlateLevel=lv, chocolateLevel=lv, creamLevel=lv,
              fruitLevek=lv, fruitBasketLevel=lv, candleLevel=lv, cafeLevel=lv, cafeMecLevel=lv)
    t.add("UDataAcChapter", id=bd["id"], name="ac_chapter_name_21001", currencyType=bd["currency"],
          acChapterLocal="ac_chapter_local_21001", acSaveReward="|".join(bd["stages"]))

    # chapters: the first repeats the second's gate (the map reads it as its own next gate)
    for i, ch in enumerate(D.CHAPTERS):
        gate = D.CHAPTERS[1] if i == 0 else ch
        t.add("UDataChapter", id=14001 + i, name=f"chapter_name_{ch['chapter']}", chapter=ch["chapter"],
              chapterOpen=ch.get("open", True), Icon=f"chapter_{ch['chapter']}",
              starOpen=gate.get("starOpen", 0), levelOpen=gate.get("levelOpen", 0),
              starAward=ints(ch["starAward"]), awardItem="|".join(ch["awardItem"]),
              nextChapterAward=ch["nextChapterAward"], chapterMoney=ch["money"])

    # customers, boosters, rescue items, items
    for cid, prefab, zh, en, wait, anger, wait_snd, enter_snd, eat_snd in D.CUSTOMERS:
        t.add("UDataNPC", id=cid, name=f"npc_name_{cid}", prefab=prefab, waitTime=float(wait),
              angerTime=float(anger), waitAudio=wait_snd, enterAudio=enter_snd, eatAudio=eat_snd)
    for sid, item, kind, effect, open_level, pic in D.BOOSTERS:
        t.add("UDataSkill", id=sid, name=f"skill_name_{sid}", maxLevel=1, namePic=pic,
              describe=f"skill_desc_{sid}", effectVal=effect, levelOpen=open_level, itemId=item,
              skillType=kind)
    for sid, kind, effect, item, icon, videos in D.RESCUE:
        t.add("UDataStage", id=sid, name=f"stage_name_{sid}", itemDes=f"stage_desc_{sid}",
              itemType=kind, itemEffect=effect, itemId=item, Icon=icon, watchVideo=videos)
    for iid, icon, *_ in D.ITEMS:
        t.add("UDataItem", id=iid, name=f"item_name_{iid}", describe=f"item_desc_{iid}", icon=icon,
              canBeUsed=iid in (107, 108, 109, 150, 151, 152, 153), pileAmount=9999)

    # shop, tasks, offers
    for sid, _title, tab, goods, count, dollars, badge in D.SHOP:
        t.add("UDataShop", id=sid, name=f"shop_name_{sid}", tag=tab, goodsId=goods, goodsNum=count,
              englishMoney=dollars, specialTag=badge)
    for i, (kind, count, swap, award, _title, _text) in enumerate(D.TASKS):
        t.add("UDataTask", id=19001 + i, name=f"task_name_{kind}", describe=f"task_desc_{kind}",
              taskIcon=f"task_{kind}", taskType=kind, taskNum=count, costDiamond=swap, awardNum=award)
    for gid, buys, dollars, _title, video in D.GIFTS:
        t.add("UDataPushGift", id=gid, name=f"gift_{gid}", PushGiftBuyCount=buys,
              PushGiftAPrice=dollars, PushLocalKey=f"gift_title_{gid}", isVideoGift=video)

    # tutorial, hints, story
    kinds = {"text": 1, "button": 2, "combo": 3, "ripe": 4}
    records = {"done": 1, "win": 2}
    for step, where, kind, nxt, f in D.GUIDE:
        screen = where if isinstance(where, str) and where != "idle" else ""
        t.add("UDataGuide", id=13000 + step, name=f"guide_{step}", step=step,
              selectTran=f.get("selectTran", ""), clickBtn=f.get("clickBtn", station_button(kind, f)),
              targetPath=f.get("targetPath", ""), recordStep=records.get(f.get("record"), 0),
              guideType=kinds[kind], nextStep=nxt, fingerRotate=f.get("fingerRotate", ""),
              flyTime=f.get("flyTime", 0.0), scaleVal=f.get("scaleVal", 1.0), closeUI=f.get("closeUI", False),
              openCOndition=f.get("openCOndition", 0), guideUI=screen,
              uiCondition=f.get("uiCondition", -1 if not screen else 0),
              levelCondition=f.get("levelCondition", ""), waitTime=f.get("waitTime", 0.0),
              guideAudio="引导提示", foodStuff=f.get("foodStuff", ""), dragPos=f.get("dragPos", ""),
              describe=f"guide_desc_{step}", describPos=f.get("describPos", guide_text_place(f.get("selectTran", ""))),
              foodArr=f.get("foodArr", ""), stuffArr=f.get("stuffArr", ""), foodStick=f.get("foodStick", False))
    for i, (step, path, stuff, tab, finger) in enumerate(D.HINTS):
        t.add("UDataOptionalGuide", id=18001 + i, name=f"hint_{step}", step=step, path=path,
              stuffId=stuff, stuffType=tab, fingerPos=finger)
    for i, (story, icon, _zh, _en, left) in enumerate(D.STORY):
        last = i + 1 == len(D.STORY) or D.STORY[i + 1][0] != story
        t.add("UDataStory", id=17001 + i, name=f"story_{i + 1}", storyId=story, iconName=icon,
              describe=f"story_desc_{i + 1}", IconPos=left, record=last, recordId=story,
              nextStoryId=0 if last else 17002 + i, alpha=0.6)

    # idle restaurant and base settings
    for (bid, key, _zh, _en, opens, bene_cost, bene_add, bene, time_cost, time_add, seconds,
         time_cut, achieve) in D.IDLE_BUILDINGS:
        t.add("UDataAuto", id=bid, name=f"auto_{key}", openLevel=opens, psName=_zh,
              beneLevelCost=float(bene_cost), beneLevelAdd=bene_add, beneBaseCount=bene,
              timeLevelCost=time_cost, timeLevelAdd=time_add, timeBaseCount=seconds,
              timeReduce=time_cut, LevelAchieve=achieve)
    for bid, build, kind, value in D.IDLE_BOOSTS:
        t.add("UDataAutoBuff", id=bid, name=f"auto_buff_{bid}", BuffBuild=build, BuffType=kind, BuffNum=value)
    for did, key, _zh, _en, bonus, cost in D.IDLE_DECOR:
        t.add("UDataUIBuild", id=did, name=f"auto_{key}", buffNum=bonus, levelCost=cost)
    bc = D.BASE_CONFIG
    t.add("UDataBaseConfig", id=bc["id"], name="base_config", autoRewardStr=bc["autoRewardStr"],
          baseBuffCost=bc["baseBuffCost"], buffCostC=bc["buffCostC"])

    # tables kept for the loader, which nothing reads
    t.add("UDataEnum", id=12000, name="stuff_model_types", enumID=1, stuffModelType="0;1;2;3;4;5;6;7;8")
    t.add("UDataEquip", id=4000, name="apron", icon="equip_apron", parts=1, quality=1, level=1,
          describe="equip_desc_4000", attack="1.5&0.5", hp="10&2", defence="1&0.5", dodge="0.1&0.01",
          critChance="0.05&0.01")
    t.add("UDataBuff", id=3000, name="buff_none", memo=0, ani=0, status=0, triggerRate=100, isRemove=True)

    # sounds
    sound_id = 30001
    for name, count, path in D.SOUND_GROUPS:
        t.add("UDataSoundGroup", id=sound_id, name=name, count=count, path=path, info=f"{name} group")
        sound_id += 1
    sound_id = 30101
    for name, group, scene, file, loop, priority, volume in D.SOUNDS:
        t.add("UDataSoundProp", id=sound_id, name=name, group=group, scene=scene, sndName=file,
              loop=loop, preload=True, priority=priority, volume=volume, minDistance=1, maxDistance=500)
        sound_id += 1
    return t

# ---------------------------------------------------------------------------------------------
# Layouts. Positions are in the UI's reference units (1080 x 1920, origin at each parent's
# anchor). A reference field names an object by its path below the layout's root.


def rect(size=None, pos=(0, 0), anchor=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "anchoredPosition": list(pos)}
    if size is not None:
        r["sizeDelta"] = list(size)
    return r


def band(height, y):
    """A rect across the screen's whole width, `height` tall, its centre `y` below the top: a band
    that reaches the sides of a screen wider than the reference (3:4)."""
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, y],
            "sizeDelta": [0, height]}


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["transform"] = transform
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(**fields):
    return {"type": "Image", **fields}


def text(value="", size=48, **fields):
    return {"type": "Text", "text": value, "fontSize": size, **fields}


def filled(amount=0.0, **fields):
    return image(imageType="Filled", fillMethod="Horizontal", fillAmount=amount, **fields)


def button(method, component="GameUI", target=""):
    return {"type": "Button", "onClick": [{"target": target, "component": component, "method": method}]}


LEVEL_KITCHENS = lambda: [D.CHAPTERS[0], D.CHAPTERS[1], D.BIRTHDAY]


def level_panel_seats():
    """"3D": the seats "NPC1"-"NPC4" of "NPCGroup", each with its walk markers "Start" (where a
    customer comes from, off the left edge) and "End" (the place at the counter), and the pool of
    customer models "NpcParent", hidden: the models of customers gone wait there unseen."""
    seats = []
    for i in range(4):
        x = -390 + 260 * i
        seats.append(node(f"NPC{i + 1}", rect(SEAT_SIZE, (x, SEAT_Y), TOP), children=[
            node("Start", rect((10, 10), (-1100 - x, 0))),
            node("End", rect((10, 10), (0, 0)))]))
    return node("3D", rect(stretch=True), children=[
        node("NPCGroup", rect(stretch=True), children=seats),
        node("NpcParent", rect(stretch=True), active=False)])


# The level panel stands in two parts, so that it fits every portrait screen from 3:4 to 1:2:
# the top bar, the customers with their order bubbles and the counter hang from the top; the
# kitchen's stations follow the screen's height (KITCHEN below). Heights in reference units,
# measured from the top.
TOP = (0.5, 1)
SEAT_X = [-390 + 260 * i for i in range(4)]  # the seats' places along the counter
TOP_BAR_H = 190
BUBBLE_SIZE, BUBBLE_Y = (180, 270), -330     # the bubbles below the top bar
SEAT_SIZE, SEAT_Y = (200, 400), -670         # the customers below their bubbles
DESK_SIZE, DESK_Y = (1080, 300), -840        # the counter in front of them
COIN_Y, LIKE_Y = -766, -450                  # coin piles on the counter, likes by the bubbles
COIN_IDLE = "Anim/CoinsIdle"


def preset_tween(kind, duration, start, end, ease="OutBack"):
    return {"type": "TweenAnimation", "animationType": kind, "duration": duration, "ease": ease,
            "autoPlay": False, "useFrom": True, "fromVector": start, "toVector": end}


def order_bubble(seat):
    """"FoodGroup" + seat: the patience bars ("Slider"), the background and its blinking warning
    ("bg"), the combo text, three dish places "Food1"-"Food3" read once and destroyed, and the
    icons' parent "FoodParent" with the ticks. The code places icons and ticks at the bubble's
    position plus a dish place, on the centre line of "FoodParent", which therefore sits the
    bubble's height below the bubble."""
    places = [node(f"Food{k}", rect((90, 80), (0, 80 - 80 * (k - 1)))) for k in (1, 2, 3)]
    ticks = [node(f"Food{k}Complete", rect((60, 60)), [image(sprite="LoadSprite/level_tick", raycastTarget=False)], active=False)
             for k in (1, 2, 3)]
    bar_y = -BUBBLE_SIZE[1] / 2 - 16
    return node(f"FoodGroup{seat}", rect(BUBBLE_SIZE, (SEAT_X[seat - 1], BUBBLE_Y), TOP),
                [preset_tween("Scale", 0.3, [0.85, 0.85, 1], [1, 1, 1])], children=[
        node("bg", rect(stretch=True), children=[
            node("Normal", rect(stretch=True), [image(sprite="LoadSprite/level_bubble", raycastTarget=False)]),
            node("Warn", rect(stretch=True), [image(sprite="LoadSprite/level_bubble_warn", raycastTarget=False)])]),
        # the patience bars: the calm one ("Bar") over the angry one ("Back"), on a frame of their own
        node("SliderBg", rect((170, 30), (0, bar_y)), [image(sprite="LoadSprite/level_patience_bg", raycastTarget=False)]),
        node("Slider", rect((160, 20), (0, bar_y)), children=[
            node("Back", rect(stretch=True), [filled(1.0, sprite="LoadSprite/level_patience_angry")]),
            node("Bar", rect(stretch=True), [filled(1.0, sprite="LoadSprite/level_patience_calm")])]),
        node("DoubleHit", rect((110, 56), (110, 100)), [image(sprite="LoadSprite/level_text_plate", raycastTarget=False)], children=[
            node("doubleHit", rect((110, 56)), [text("", 40, alignment="MiddleCenter", color=LEVEL_LIGHT_TEXT)])]),
        *places,
        node("FoodParent", rect((0, 0), (0, -BUBBLE_Y)), children=ticks)])


def coin_pile(seat):
    """"Gold" + seat: the amount, five coins with a sparkle each under "CoinsAni" (with the idle
    animation), a tap collects it."""
    coins = [node(f"Coin{c}", rect((56, 56), (-40 + 20 * c, 10 * (c % 2))),
                  [image(sprite="LoadSprite/level_coin", raycastTarget=False)], children=[
        node("Spark", rect((40, 40), (0, 30)), [image(sprite="LoadSprite/level_spark", raycastTarget=False)], active=False)])
             for c in range(5)]
    path = f"NPCFoodGroup/NpcGoldParent/Gold{seat}"
    click = {"type": "Button", "onClick": [{"target": "", "component": "GameUI", "method": "OnGoldClick",
                                           "arg": {"object": path}}]}
    return node(f"Gold{seat}", rect((170, 120), (SEAT_X[seat - 1], COIN_Y), TOP),
                [image(color=[0, 0, 0, 0]), click, preset_tween("Scale", 0.35, [0.3, 0.3, 1], [1, 1, 1])], children=[
        node("CoinsAni", rect((150, 70), (0, -16)), [{"type": "Animator", "controller": COIN_IDLE}], children=coins),
        node("Plate", rect((130, 50), (0, 40)), [image(sprite="LoadSprite/level_text_plate", raycastTarget=False)]),
        node("Text", rect((170, 50), (0, 40)), [text("+0", 40, raycastTarget=False, alignment="MiddleCenter",
                                                      color=LEVEL_GOLD_TEXT)])])


def level_panel_food_group():
    """"NPCFoodGroup": the seats' order bubbles, coin piles and like icons, and the dish-image
    pool "FoodStuffParent"."""
    bubbles = [order_bubble(seat) for seat in (1, 2, 3, 4)]
    piles = [coin_pile(seat) for seat in (1, 2, 3, 4)]
    likes = [node(f"Favor{seat}", rect((76, 76), (SEAT_X[seat - 1] + 82, LIKE_Y), TOP),
                  [image(sprite="LoadSprite/level_like", raycastTarget=False)]) for seat in (1, 2, 3, 4)]
    return node("NPCFoodGroup", rect(stretch=True), children=[
        *bubbles,
        node("NpcGoldParent", rect(stretch=True), children=piles + likes),
        node("FoodStuffParent", rect(stretch=True))])


def coin_idle_controller():
    """The coins' idle animation: a slow bob of the whole pile."""
    return {"defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1.2, "loop": True, "curves": [
            {"property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.6, "value": [1.06, 1.06, 1]},
                                                 {"time": 1.2, "value": [1, 1, 1]}]}]}]}


def level_panel_decorations():
    """"Decorate": one trash bin per kitchen layout, named like the layout; the level keeps its own.
    It stands in the kitchen's bottom row, right of the chef."""
    bins = [node(k["kitchen"], rect((150, 150), BIN_POS, KITCHEN), [image()]) for k in LEVEL_KITCHENS()]
    return node("Decorate", rect(stretch=True), children=bins)


def level_panel_top():
    """"Top": target bar, lose condition, level type with customers or seconds left, the endless
    score, the combo display and the pause button."""
    dark = LEVEL_DARK_TEXT
    return node("Top", band(TOP_BAR_H, -TOP_BAR_H / 2), [image(sprite="LoadSprite/level_top_bar", raycastTarget=False)],
                children=[
        node("Target", rect((460, 120), (-250, 0)), children=[
            node("Icon", rect((100, 100), (-180, 0)), [image()]),
            node("BarBg", rect((300, 40), (40, -24)), [image(sprite="LoadSprite/Img_bar_bg", raycastTarget=False)]),
            node("Bar", rect((292, 32), (40, -24)), [filled(sprite="LoadSprite/Img_bar_fill")]),
            node("Num", rect((300, 56), (40, 26)), [text("0/0", 44, alignment="MiddleCenter", color=dark)])]),
        node("LoseCondition", rect((90, 90), (80, 0)), [image()]),
        node("Time", rect((200, 110), (260, 0)), children=[
            node("Icon", rect((90, 90), (-50, 0)), [image()]),
            node("Num", rect((110, 70), (55, 0)), [text("0", 48, alignment="MiddleCenter", color=dark)])]),
        # the endless score in the target's place: the code puts the group at x 0, or 100 while
        # there is no best score, so its parts stand left of the lose condition either way
        node("Special", rect((460, 120), (0, 0)), active=False, children=[
            node("Coin", rect((90, 90), (-420, 0)), [image()]),
            node("Score", rect((160, 70), (-290, 0)), [text("0", 52, alignment="MiddleCenter", color=dark)]),
            node("Max", rect((130, 60), (-150, 0)), children=[
                node("Num", rect((130, 60)), [text("0", 40, alignment="MiddleCenter", color=dark)])])]),
        # the combo, hung below the bar while it runs
        node("Combo", rect((360, 90), (0, -130)), children=[
            node("Bg", rect((360, 80), (0, 0)), [image(sprite="LoadSprite/level_text_plate")], active=False),
            node("Bar", rect((300, 14), (0, -24)), [filled(sprite="LoadSprite/level_combo_fill")], active=False),
            node("Text", rect((340, 56), (0, 10)), [text("", 44, alignment="MiddleCenter", color=LEVEL_LIGHT_TEXT)], active=False)]),
        node("PauseBtn", rect((120, 120), (460, 0)), [image(sprite="LoadSprite/Btn_pause"), button("OnPauseClick")])])


def level_panel_overlays():
    """Hint finger, the two countdowns, the developer button and the input blocker
    (drawn last, so it covers every button while it is shown)."""
    return [
        node("Finger", rect((120, 120)), [image(sprite="LoadSprite/Guide_finger", raycastTarget=False)], active=False),
        node("CountDown3", rect((560, 240), (0, 100)), [image(sprite="LoadSprite/level_countdown_plate", raycastTarget=False)],
             children=[node("Text", rect((560, 200)), [text("3 2 1", 120, raycastTarget=False, alignment="MiddleCenter",
                                                            color=LEVEL_LIGHT_TEXT)])], active=False),
        node("CountDown5", rect((260, 260), (0, 100)), [image(sprite="LoadSprite/level_countdown_plate", raycastTarget=False),
                                                        {"type": "Animator"}],
             children=[node("Text", rect((260, 220)), [text("5", 160, raycastTarget=False, alignment="MiddleCenter",
                                                            color=LEVEL_LIGHT_TEXT)])], active=False),
        node("TestBtn", rect((80, 80), (50, -50), (0, 1)), [image(color=[0, 0, 0, 0]), button("ClickTest")]),
        node("Empty", rect(stretch=True), [image(color=[0, 0, 0, 0])], active=False),
    ]


def level_panel_settings():
    """The panel component: its layout references and tunables."""
    combo = [{"doubleNum": n, "percentAdd": p} for n, p in ((1, 1.0), (2, 1.1), (3, 1.2), (4, 1.3), (5, 1.5))]
    return {
        "type": "GameUI",
        "bgTran3D": "Bg", "throwImg": "Top/LoseCondition", "targetImg": "Top/Target/Icon",
        "targetSld": "Top/Target/Bar", "targetNum": "Top/Target/Num", "doubleHitTimeSld": "Top/Combo/Bar",
        "sldBgObj": "Top/Combo/Bg", "doubleHitTxt": "Top/Combo/Text", "npcNumTxt": "Top/Time/Num",
        "lvImg": "Top/Time/Icon", "fingerTran": "Finger", "decorateParent": "Decorate",
        "countDown3Obj": "CountDown3", "countDown5Obj": "CountDown5", "deskImg": "Desk",
        "topSldObj": "Top/Target", "specialLvObj": "Top/Special", "specialCoinImg": "Top/Special/Coin",
        "specialScoreTxt": "Top/Special/Score", "maxScoreTxt": "Top/Special/Max/Num",
        "maxScoreObj": "Top/Special/Max", "emptyObj": "Empty",
        "boubleHitTime": 5.0, "goldTargetPercent": 0.5, "NPCBackHpPercent": 0.25, "test": False,
        "cntdownTime": 5.0,
        "stuffColor": {"fv4": [255, 184, 184, 255], "sv4": [229, 229, 229, 255]},
        "parametData": {"npcMoveTime": 3.0, "delStuffTime": 0.2},
        "doubleDataArr": combo,
        "gameCurAniList": ["Top/Special/Coin"],
        **getattr(D, "LEVEL_PANEL", {}),
    }


def level_panel_layout():
    """"UIPrefabs/GameUI": the level panel. The kitchen layout goes under "LevelParent"."""
    # The background draws in a canvas of its own, below the customer models (which draw at its
    # order + 2 and + 3); everything else in the panel's canvas, above them.
    children = [
        node("Bg", rect(stretch=True), [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 0},
                                        image(raycastTarget=False)]),
        level_panel_seats(),
        node("Desk", band(DESK_SIZE[1], DESK_Y), [image(raycastTarget=False)]),
        node("LevelParent", rect(stretch=True)),
        level_panel_food_group(),
        level_panel_decorations(),
        level_panel_top(),
        *level_panel_overlays(),
    ]
    return node("GameUI", rect(stretch=True),
                [{"type": "Canvas", "sortingOrder": 5}, {"type": "GraphicRaycaster"}, level_panel_settings()], children)


def endless_account_layout():
    """"UIPrefabs/EndlessAccount": the endless level's settle popup: the coins paid with the
    chapter coin's icon, the diamond group (hidden until diamonds are paid) and the close button,
    in a window over a mask that takes every tap outside it."""
    return node("EndlessAccount", rect(stretch=True), [
        {"type": "Canvas"}, {"type": "GraphicRaycaster"},
        {"type": "EndlessAccount", "panelType": "弹窗界面", "awardNumTxt": "Window/Award/Num", "popAnim": "Window",
         "diamondObj": "Window/Diamond", "diamondNumTxt": "Window/Diamond/Num", "currencyIcon": "Window/Award/Icon"}],
        [node("Mask", rect(stretch=True), [image(color=[0, 0, 0, 0.6])]),
         node("Window", rect((860, 900), (0, 60)), [image(sprite="LoadSprite/Img_popup")], children=[
             node("Title", rect((760, 110), (0, 340)), [text("", 64, alignment="MiddleCenter", color=LEVEL_DARK_TEXT),
                                                        {"type": "ULanguageItem", "key": "endless_account_title"}]),
             node("Tip", rect((760, 80), (0, 220)), [text("", 44, alignment="MiddleCenter", color=LEVEL_DARK_TEXT),
                                                     {"type": "ULanguageItem", "key": "endless_account_tip"}]),
             node("Award", rect((600, 130), (0, 60)), children=[
                 node("Icon", rect((110, 110), (-180, 0)), [image(raycastTarget=False)]),
                 node("Num", rect((320, 90), (60, 0)), [text("0", 64, raycastTarget=False, alignment="MiddleLeft",
                                                             color=LEVEL_DARK_TEXT)])]),
             node("Diamond", rect((600, 130), (0, -100)), active=False, children=[
                 node("Icon", rect((110, 110), (-180, 0)), [image(sprite="LoadSprite/item_diamond", raycastTarget=False)]),
                 node("Num", rect((320, 90), (60, 0)), [text("0", 64, raycastTarget=False, alignment="MiddleLeft",
                                                             color=LEVEL_DARK_TEXT)])]),
             node("CloseBtn", rect((360, 130), (0, -320)), [image(sprite="LoadSprite/Btn_green"), button("CloseUI", "EndlessAccount")],
                  children=[node("Text", rect((320, 90)), [text("", 52, raycastTarget=False, alignment="MiddleCenter",
                                                               color=LEVEL_LIGHT_TEXT),
                                                          {"type": "ULanguageItem", "key": "endless_account_close"}])])])])


# Kitchen stations. Each station node holds what its kind (modelType) builds its slots from:
#   1 dispenser          "LV_<n>" per level with the item objects; "ClickBtn"
#   6 display            "LV_<n>" per level
#   5, 8 machines        the item objects, "TimeMake"; type 8 also "ClickBtn"
#   2, 7 cooking places  "Num_<n>" per place: "BG/Image", "BG/TX_buhuguo_3", the item objects,
#                        "TimeMake", "TimeFail" and "Stick" (burnt items) when it has those times,
#                        its own "ClickBtn"
#   3 cups               "MovePos/pos<level>" (the cups' places for the feeder's level), "Num_<n>"
#                        with the item objects and "TimeMake"; "ClickBtn"
#   4 tray               "Num_<n>" with "BG/Image" and the item objects; "ClickBtn"
# Item objects are named "Stuff_" + key (the station id, or on a dish station each dish's
# stations joined by '_'); inside one, "Stuff_<first>" is the raw picture and "Stuff_<first>_<s>"
# the picture each later station s adds (on a cooking station "Stuff_<id>_<id>", the cooked item).
# A button is the last child of its node, so nothing drawn over it takes its taps; stations never
# overlap, and a station's own button exists only on kinds without per-place buttons.

# Stations stand in rows of five, the first row highest; the third row's right-hand cells hold the
# chef and the level panel's trash bin. The rows hang from a point 17/24 up the screen, which puts
# the first row just under the counter on a 9:16 screen and the last row on the bottom edge of a
# 3:4 one (1440 units tall), the lowest shape. A picture a layout names itself (not set by the code)
# is the placeholder art of scripts/gen_placeholder_sprites.py.
STATION_SIZE = (200, 190)
SLOT_CELLS = [(-50, 45), (50, 45), (-50, -48), (50, -48)]  # up to four places, 2 x 2
SLOT_SIZE = (96, 90)
ITEM_SIZE = (90, 80)           # an item in a place, and a dish in an order bubble
KITCHEN = (0.5, 17 / 24)
STATION_COLUMNS, STATION_PITCH, STATION_ROW0 = 5, (210, 200), -525  # row centres from that point
CHEF_POS, BIN_POS = (105, -920), (430, -925)
BURNT_TINT = [0.3, 0.22, 0.18, 1]
LEVEL_DARK_TEXT = [0.47, 0.28, 0.16, 1]   # on the cream plates of the level panel
LEVEL_LIGHT_TEXT = [1, 1, 1, 1]           # on the dark ones
LEVEL_GOLD_TEXT = [1, 0.86, 0.35, 1]


def dish_keys(kitchen, sid):
    """The item-object keys of a station: its dishes' recipes (table order) on a dish station."""
    recipes = [d[4] for d in kitchen["dishes"] if d[4][0] == sid]
    if not recipes:
        return [[sid]]
    return recipes


def item_object(recipe, size, cooked, active=False, pos=(0, 0), burnt=False, picture=None):
    """An item object; a burnt one ("Stick") shows only its cooked picture, darkened. A dispenser's
    item (picture), which the code never re-sprites, names its picture itself."""
    first = recipe[0]
    look = {"color": BURNT_TINT} if burnt else {}
    if picture:
        look["sprite"] = "LoadSprite/" + picture
    later = recipe[1:] or ([first] if cooked else [])
    pictures = [node(f"Stuff_{first}", rect(size), [image(raycastTarget=False, **look)], active=not (burnt and later))]
    for s in later:
        pictures.append(node(f"Stuff_{first}_{s}", rect(size), [image(raycastTarget=False, **look)]))
    return node("Stuff_" + "_".join(str(s) for s in recipe), rect(size, pos), children=pictures, active=active)


def timer_node(name, size, warn):
    """A gauge "Pro"; the burn timer also has the warning "redState" with its own gauge."""
    bar = (size[0] - 8, 14)
    y = -size[1] / 2 + 9
    gauge = "LoadSprite/timer_burn" if warn else "LoadSprite/timer_make"
    children = [node("Frame", rect((size[0] - 2, 18), (0, y)), [image(sprite="LoadSprite/timer_frame", raycastTarget=False)]),
                node("Pro", rect(bar, (0, y)), [filled(sprite=gauge, raycastTarget=False)])]
    if warn:
        children.append(node("redState", rect(bar, (0, y)), children=[
            node("Pro", rect(bar), [filled(sprite="LoadSprite/timer_warn", raycastTarget=False)])]))
    return node(name, rect(size), children=children, active=False)


def click_button(size):
    return node("ClickBtn", rect(size), [image(color=[0, 0, 0, 0]), {"type": "Button"}])


def preset(kind, **fields):
    base = {"type": "TweenAnimation", "autoPlay": False, "duration": 0.25}
    if kind == "shake":
        base.update(animationType="ShakePosition", toVector=[8, 0, 0], vibrato=12)
    else:
        base.update(animationType="PunchScale", toVector=[0.15, 0.15, 0], vibrato=6)
    base.update(fields)
    return base


def kitchen_station(kitchen, station, index):
    """One station node, named by its station id, in rows across the kitchen."""
    col, row = index % STATION_COLUMNS, index // STATION_COLUMNS
    pos = (STATION_PITCH[0] * (col - (STATION_COLUMNS - 1) / 2), STATION_ROW0 - STATION_PITCH[1] * row)
    return station_node(kitchen, station, pos)


def station_node(kitchen, station, pos):
    (sid, key, _zh, _en, model, lv_max, count_max, _add, make, fail, *_rest) = station
    cooks = make != "0"
    keys = dish_keys(kitchen, sid)
    # the code sets the station's level picture on the machines (5, 8); the others stand on a counter
    base = {} if model in (5, 8) else {"sprite": "LoadSprite/station_counter"}
    bg = node("BG", rect(STATION_SIZE), children=[node("Image", rect(STATION_SIZE), [image(raycastTarget=False, **base)])])
    children = [bg]
    own_button = model in (1, 3, 4, 8)
    if model in (1, 6):
        # the dispenser at each level (the table's level pictures), its item on top
        for n in range(1, lv_max + 1):
            items = [] if model == 6 else [item_object(r, (110, 98), False, pos=(0, 36), picture=f"stuff_icon_{key}_{n}")
                                           for r in keys]
            children.append(node(f"LV_{n}", rect(STATION_SIZE), [image(sprite=f"LoadSprite/stuff_{key}_{n}", raycastTarget=False)],
                                 items, active=n == 1))
    elif model in (5, 8):
        children += [item_object(r, (120, 107), cooks, pos=(0, 40)) for r in keys]
        if cooks:
            children.append(timer_node("TimeMake", STATION_SIZE, False))
    elif model in (2, 7):
        cell = SLOT_SIZE
        for n in range(1, count_max + 1):
            slot = [node("BG", rect(cell), children=[
                        node("Image", rect(cell), [image(raycastTarget=False)]),
                        node("TX_buhuguo_3", rect(cell), [image(sprite="LoadSprite/station_nonstick", raycastTarget=False)])])]
            slot += [item_object(r, ITEM_SIZE, cooks) for r in keys]
            if cooks:
                slot.append(timer_node("TimeMake", cell, False))
            if fail > 0:
                slot.append(timer_node("TimeFail", cell, True))
                # burnt: the cooked item darkened, under a wisp of smoke
                burnt = [item_object(r, ITEM_SIZE, cooks, active=True, burnt=True) for r in keys]
                smoke = node("Smoke", rect(cell, (0, 14)), [image(sprite="LoadSprite/burnt_smoke", raycastTarget=False)])
                slot.append(node("Stick", rect(cell), children=burnt + [smoke], active=False))
            slot.append(click_button(cell))
            children.append(node(f"Num_{n}", rect(cell, SLOT_CELLS[n - 1]), [preset("punch")], slot))
    elif model == 3:
        feeder = next(st for st in kitchen["stations"] if st[11] == sid)
        cups = feeder[6]
        places = [node("pos1", rect((10, 10)))]
        for level in range(2, cups + 1):
            step = STATION_SIZE[0] / level
            places.append(node(f"pos{level}", rect((10, 10)), children=[
                node(str(i), rect((10, 10), (-STATION_SIZE[0] / 2 + step * (i + 0.5), 0))) for i in range(level)]))
        children.append(node("MovePos", rect(STATION_SIZE), children=places))
        for n in range(1, cups + 1):
            cup = (STATION_SIZE[0] / cups, 150)
            slot = [item_object(r, (min(cup[0] - 6, 80), 80), cooks, pos=(0, 20)) for r in keys]
            if cooks:
                slot.append(timer_node("TimeMake", cup, False))
            children.append(node(f"Num_{n}", rect(cup), [preset("punch")], slot))
    elif model == 4:
        cell = SLOT_SIZE
        for n in range(1, count_max + 1):
            slot = [node("BG", rect(cell), children=[node("Image", rect(cell), [image(raycastTarget=False)])])]
            slot += [item_object(r, ITEM_SIZE, False) for r in keys]
            children.append(node(f"Num_{n}", rect(cell, SLOT_CELLS[n - 1]), [preset("punch")], slot))
    if own_button:
        children.append(click_button(STATION_SIZE))
    return node(str(sid), rect(STATION_SIZE, pos, KITCHEN), [preset("shake")], children)


CHEF_ANIM = "Anim/Chef"
# The chef's states: (name, seconds, looping, the arm poses shown, the body's bob).
CHEF_STATES = [
    ("Idle", 2.0, True, ("ArmsDown",), 1.02),
    ("Cook", 0.8, True, ("ArmsCook", "Pan"), 1.04),
    ("Wave", 1.2, True, ("ArmsWave",), 1.0),
]
CHEF_BONES = ("ArmsDown", "ArmsCook", "Pan", "ArmsWave")
# The chef's programme: cook most of the time, glance up now and then, wave at the first few.
CHEF_PROGRAMME = [("Idle", 3.0, -1), ("Cook", 4.0, -1), ("Wave", 1.5, 3), ("Cook", 5.0, -1), ("Idle", 2.0, -1)]


def chef_controller():
    """The chef's animator states: each bobs the body and waves or stirs its arms."""
    states = []
    for name, length, loop, _bones, bob in CHEF_STATES:
        half = length / 2
        states.append({"name": name, "length": length, "loop": loop, "curves": [
            {"property": "localScale", "path": "Body",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": half, "value": [1, bob, 1]},
                      {"time": length, "value": [1, 1, 1]}]}]})
    return {"defaultState": CHEF_STATES[0][0], "states": states}


def chef_node():
    """"Chef": the chef behind the counter, its body parts switched per animator state (references
    are paths from the kitchen layout's root)."""
    bone = lambda name: f"Chef/Body/{name}"
    # each part is a whole-figure picture, so the parts line up by themselves
    parts = [node("Head", rect((180, 200)), [image(sprite="LoadSprite/chef_head", raycastTarget=False)])]
    parts += [node(name, rect((180, 200)), [image(sprite="LoadSprite/chef_" + name[0].lower() + name[1:], raycastTarget=False)])
              for name in CHEF_BONES]
    machines = [{"type": "PlayerStateMachine", "animName": name} for name, *_ in CHEF_STATES]
    return node("Chef", rect((180, 200), CHEF_POS, KITCHEN), [
        {"type": "Animator", "controller": CHEF_ANIM},
        {"type": "PlayerAnimCtrl", "anim": "Chef",
         "animList": [{"animName": n, "waitTime": w, "playCount": c} for n, w, c in CHEF_PROGRAMME]},
        {"type": "PlayerAnimBone", "allBoneTranList": [bone(b) for b in CHEF_BONES],
         "animBoneList": [{"animName": name, "showTranList": [bone(b) for b in bones]}
                          for name, _l, _loop, bones, _bob in CHEF_STATES]},
        *machines], children=[
        node("Body", rect((180, 200)), [image(sprite="LoadSprite/chef_body", raycastTarget=False)], children=parts)])


def kitchen_layout(kitchen):
    """"UIPrefabs/GameLevel/" + levelPrefab: the kitchen's stations under "Stuff" and its chef."""
    stations = [kitchen_station(kitchen, st, i) for i, st in enumerate(kitchen["stations"])]
    return node(kitchen["kitchen"], rect(stretch=True),
                children=[node("Stuff", rect(stretch=True), children=stations), chef_node()])



# ---------------------------------------------------------------------------------------------
# Chapter map and booster slots. One map per chapter with levels ("UIPrefabs/MenuMap/Map" +
# chapter): "Bg" with the scroll markers "startView" and "endView", and "Level", whose child i is
# the node of the chapter's i-th level row (named by its index; the endless level last). A node:
# "Key", "Level" (the button, with "LevelIcon", "stars/star1..3", "numBG/Text"), the special
# coin's holder (child 2) and "SectionOpen" ("KeyNum", "slider"). Nodes stand at scale 0.8, where
# the section unlock leaves them. The booster slots ("UIPrefabs/SkillSlots"), one per booster
# named by its id, serve the pre-level window and the pause window.

MAP_VIEW_WIDTH = 720    # the scroll view, between the side columns; a marker half a view in from each end centres a node
MAP_NODE_INK = [1, 0.98, 0.92, 1]  # a node's number, light on its dark plate
MAP_NODE_STEP = 190
MAP_MARGIN = 200


def map_chapters():
    return [ch for ch in D.CHAPTERS if ch.get("open", True) and "first" in ch]


def map_node_count(ch):
    return ch["last"] - ch["first"] + 1 + (1 if "endless" in ch else 0)


def map_width(count):
    return max(MAP_VIEW_WIDTH, 2 * MAP_MARGIN + (count - 1) * MAP_NODE_STEP)


def map_node(index, x, y):
    left = (0, 0.5)
    star = lambda k: node(f"star{k}", rect((44, 44), (-50 + 50 * (k - 1), 0)),
                          [image(sprite="LoadSprite/Img_map_star", raycastTarget=False)])
    return {**node(str(index), rect((190, 220), (x, y), left), children=[
        node("Level", rect((150, 150)), [button_only()], children=[
            node("LevelIcon", rect((150, 150)), [image(sprite="LoadSprite/Img_map_01")]),
            node("stars", rect((150, 50), (0, -112)), children=[star(k) for k in (1, 2, 3)]),
            node("numBG", rect((100, 52), (0, 0)), [image(sprite="LoadSprite/Img_label", raycastTarget=False)], children=[
                node("Text", rect((100, 52)), [text("", 44, raycastTarget=False, alignment="MiddleCenter", color=MAP_NODE_INK)])])]),
        node("Key", rect((64, 64), (58, 70)), [image(sprite="LoadSprite/Img_map_key", raycastTarget=False)], active=False),
        node("Coin", rect((60, 60), (0, 115))),
        node("SectionOpen", rect((170, 90), (0, 120)), active=False, children=[
            node("slider", rect((150, 26), (0, -20)), [image(sprite="LoadSprite/Img_map_keybar", raycastTarget=False,
                                                               imageType="Filled", fillMethod="Horizontal", fillAmount=0.0)]),
            node("KeyNum", rect((150, 44), (0, 18)), [text("0/0", 36, raycastTarget=False, alignment="MiddleCenter")])])]),
        "transform": {**rect((190, 220), (x, y), left), "scale": [0.8, 0.8, 1]}}


def button_only():
    return {"type": "Button"}


def map_layout(ch):
    count = map_node_count(ch)
    width = map_width(count)
    nodes = [map_node(i, MAP_MARGIN + i * MAP_NODE_STEP, round(260 * math.sin(i * 0.8)))
             for i in range(count)]
    half = MAP_VIEW_WIDTH // 2
    root = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [width, 0]}
    # the map's own span, given whole to each part (a stretched part would follow the pivot)
    return node(f"Map{ch['chapter']}", root, children=[
        node("Bg", dict(root), [image(sprite=f"LoadSprite/map_bg_{ch['chapter']}", raycastTarget=False)], children=[
            node("startView", rect((10, 10), (half, 0), (0, 0.5))),
            node("endView", rect((10, 10), (width - half, 0), (0, 0.5)))]),
        node("Level", dict(root), children=nodes)])


def skill_slots_layout():
    slots = []
    n = len(D.BOOSTERS)
    for i, (sid, *_rest) in enumerate(D.BOOSTERS):
        x = (i - (n - 1) / 2) * 210
        slots.append(node(str(sid), rect((190, 190), (x, 0)),
                          [image(sprite="LoadSprite/Img_skill_slot"), button_only()], children=[
            node("Icon", rect((140, 140)), [image(raycastTarget=False)]),
            node("Lock", rect((90, 90)), [image(sprite="LoadSprite/Img_skill_lock", raycastTarget=False)], active=False),
            node("NumBg", rect((70, 50), (60, -70)), [image(sprite="LoadSprite/Img_skill_num", raycastTarget=False)], children=[
                node("ItemNum", rect((70, 50)), [text("0", 34, raycastTarget=False, alignment="MiddleCenter")])]),
            node("select", rect((80, 80), (60, -60)), [image(sprite="LoadSprite/Img_skill_select", raycastTarget=False)], active=False),
            node("tag", rect((110, 50), (-50, 75)), [image(sprite="LoadSprite/Img_skill_tag", raycastTarget=False)], active=False)]))
    return node("SkillGroup", rect((210 * n, 200)), children=slots)


def map_layouts():
    out = [("UIPrefabs/MenuMap/Map" + str(ch["chapter"]), map_layout(ch)) for ch in map_chapters()]
    out.append(("UIPrefabs/SkillSlots", skill_slots_layout()))
    return out


# ---------------------------------------------------------------------------------------------
# The birthday activity's map ("UIPrefabs/BirthActivityUI"): the party backdrop; the horizontal
# scroll view "Map" whose content holds the dotted path and "Stage/Level", whose child i is the
# node of the i-th activity level ("Level" the button, with "LevelIcon" and "numBG/Text"), and the
# marker over the next level; the top bar (back, title, rules, diamonds); the four stage boxes in
# a row ("Light" glow under "Img", the box with its shake, its level count and the hidden reward
# preview "Reward" with the icon row "Items"); the cookie bar and the egg.
#
# The panel scrolls 75/1860 of its range per level, so the nodes stand AC_NODE_STEP apart on a
# content AC_VIEW_WIDTH + AC_NODE_STEP * 1860 / 75 wide: the next level always sits AC_FIRST_X
# from the view's left edge.

AC_VIEW_WIDTH = 1080
AC_NODE_STEP = 200
AC_FIRST_X = 330
AC_BOX_ANIM = "Anim/ACBoxShake"
AC_BROWN = [0.47, 0.28, 0.16, 1]
AC_WHITE = [1, 1, 1, 1]


def ac_node_positions(count):
    return [(AC_FIRST_X + i * AC_NODE_STEP, round(-40 + 210 * math.sin(i * 0.9))) for i in range(count)]


def ac_level_node(index, x, y):
    return node(str(index), rect((180, 180), (x, y), (0, 0.5)), children=[
        node("Level", rect((150, 150)), [button_only()], children=[
            node("LevelIcon", rect((150, 150)), [image(sprite="LoadSprite/ac_lvUnLock")]),
            node("numBG", rect((110, 56), (0, -78)), [image(sprite="LoadSprite/ac_num_bg", raycastTarget=False)], children=[
                node("Text", rect((110, 56)), [text("", 40, raycastTarget=False, alignment="MiddleCenter", color=AC_WHITE)])])])])


def ac_path_dots(points, span):
    """Three dots between each pair of neighbouring nodes, so the path winds from node to node."""
    dots = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        for k in (1, 2, 3):
            t = k / 4
            dots.append(node(f"Dot{len(dots)}", rect((28, 28), (round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t)), (0, 0.5)),
                             [image(sprite="LoadSprite/ac_path_dot", raycastTarget=False)]))
    return node("Path", dict(span), children=dots)


def ac_marker():
    """The marker over the next level: a ring round the node and a pointer above it. Its pivot is
    the ring's centre, which the panel puts on the node's centre."""
    return {**node("Marker", rect((220, 330), (AC_FIRST_X, 0), (0, 0.5)),
                   [image(sprite="LoadSprite/ac_marker", raycastTarget=False)]),
            "transform": {**rect((220, 330), (AC_FIRST_X, 0), (0, 0.5)), "pivot": [0.5, 110 / 330]}}


def ac_stage_box(stage, need):
    x = -375 + 250 * stage
    shift = 70 if stage == 0 else -70 if stage == 3 else 0  # keep the outer previews on screen
    return node(f"Box{stage}", rect((220, 220), (x, 0)), children=[
        node("Light", rect((240, 240)), [image(sprite="LoadSprite/ac_box_glow", raycastTarget=False)], active=False),
        node("Img", rect((160, 160), (0, 10)), [image(sprite="LoadSprite/GIFTBOXClose"),
                                                {"type": "Button", "onClick": [{"target": "", "component": "BirthActivityUI",
                                                                                "method": "ClickRewardBox", "arg": stage}]},
                                                {"type": "Animator", "controller": AC_BOX_ANIM}]),
        node("Need", rect((160, 50), (0, -90)), [text(str(need), 40, raycastTarget=False, alignment="MiddleCenter", color=AC_BROWN)]),
        node("Reward", rect((380, 150), (shift, 190)), [image(sprite="LoadSprite/ac_preview_bg", raycastTarget=False)], active=False, children=[
            node("Items", rect((360, 120)), [{"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                                               "childControlWidth": False, "childControlHeight": False}])])])


def ac_box_controller():
    """A claimable box's shake: a quick squash and bounce, then a rest."""
    keys = [(0, 1, 1), (0.12, 1.14, 0.88), (0.24, 0.92, 1.1), (0.36, 1.06, 0.96), (0.5, 1, 1), (1.4, 1, 1)]
    return {"defaultState": "Shake", "states": [
        {"name": "Shake", "length": 1.4, "loop": True, "curves": [
            {"property": "localScale", "keys": [{"time": t, "value": [x, y, 1]} for t, x, y in keys]}]}]}


def birth_activity_layout():
    b = D.BIRTHDAY
    count = b["count"]
    points = ac_node_positions(count)
    width = AC_VIEW_WIDTH + round(AC_NODE_STEP * 1860 / 75)
    content = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
               "anchoredPosition": [0, 0], "sizeDelta": [width, 0]}
    level = "Map/Content/Stage/Level/"
    stages = b["stages"]
    boxes = [ac_stage_box(s, 5 * (s + 1)) for s in range(len(stages))]
    top, bottom = (0.5, 1), (0.5, 0)
    panel = {"type": "BirthActivityUI", "panelType": "普通界面", "levelPar": "Map/Content/Stage/Level",
             "showDiaCountUI": "Top/Diamond/Num", "eggSliderImg": "CookieBar/Fill", "eggProText": "CookieBar/Text",
             "s_rect": "Map", "curLevelTopEff": "Map/Content/Marker", "eggObj": "Egg",
             "levelChildList": [level + str(i) for i in range(count)],
             "saveRewardUIList": [{"RewardObj": f"Boxes/Box{s}/Reward", "boxLight": f"Boxes/Box{s}/Light",
                                   "boxImg": f"Boxes/Box{s}/Img", "rewardItemPar": f"Boxes/Box{s}/Reward/Items"}
                                  for s in range(len(stages))],
             "eggSliderTime": 0.8}
    return node("BirthActivityUI", rect(stretch=True), [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, panel], children=[
        node("Bg", rect(stretch=True), [image(sprite="LoadSprite/ac_party_bg", raycastTarget=False)]),
        node("Map", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 120],
                     "sizeDelta": [0, -600]},
             [image(color=[1, 1, 1, 0]), {"type": "RectMask2D"},
              {"type": "ScrollRect", "content": "Map/Content", "viewport": "Map", "horizontal": True, "vertical": False,
               "movementType": "Elastic"}],
             # the content's own span, given whole to each part (a stretched part would follow the pivot)
             children=[node("Content", content, children=[
                 ac_path_dots(points, content),
                 node("Stage", dict(content), children=[
                     node("Level", dict(content), children=[ac_level_node(i, x, y) for i, (x, y) in enumerate(points)])]),
                 ac_marker()])]),
        node("Top", rect((1080, 180), (0, -90), top), [image(sprite="LoadSprite/ac_top_bar", raycastTarget=False)], children=[
            node("BackBtn", rect((120, 120), (-460, 0)), [image(sprite="LoadSprite/Btn_back"),
                                                          button("ClickBack", "BirthActivityUI")]),
            node("Title", rect((460, 100), (-110, 0)), [text("", 60, raycastTarget=False, alignment="MiddleCenter", color=AC_WHITE),
                                                       {"type": "ULanguageItem", "key": "acmap_title"}]),
            node("RuleBtn", rect((100, 100), (200, 0)), [image(sprite="LoadSprite/ac_rule"),
                                                        button("ClickOpenInduce", "BirthActivityUI")]),
            node("Diamond", rect((230, 80), (400, 0)), [image(sprite="LoadSprite/ac_count_bg", raycastTarget=False)], children=[
                node("Icon", rect((80, 80), (-85, 0)), [image(sprite="LoadSprite/item_diamond", raycastTarget=False)]),
                node("Num", rect((140, 70), (30, 0)), [text("0", 44, raycastTarget=False, alignment="MiddleCenter", color=AC_WHITE)])])]),
        node("Boxes", rect((1000, 220), (0, 330), bottom), children=boxes),
        node("CookieBar", rect((720, 64), (-70, 110), bottom), [image(sprite="LoadSprite/ac_bar_bg", raycastTarget=False)], children=[
            node("Fill", rect((700, 44)), [image(sprite="LoadSprite/ac_bar_fill", raycastTarget=False, imageType="Filled",
                                                 fillMethod="Horizontal", fillAmount=0.0)]),
            node("Icon", rect((100, 100), (-370, 0)), [image(sprite="LoadSprite/ac_cookie", raycastTarget=False)]),
            node("Text", rect((300, 60)), [text("0/100", 40, raycastTarget=False, alignment="MiddleCenter", color=AC_WHITE)])]),
        node("Egg", rect((170, 200), (420, 120), bottom), [image(sprite="LoadSprite/ac_egg"),
                                                           button("ClickOpenEggView", "BirthActivityUI")])])


def activity_layouts():
    if not hasattr(D, "BIRTHDAY"):
        return []
    return [("UIPrefabs/BirthActivityUI", birth_activity_layout())]


def layouts():
    """(resource path, layout) of every generated layout."""
    out = [("UIPrefabs/GameUI", level_panel_layout()), ("UIPrefabs/EndlessAccount", endless_account_layout())]
    out += [("UIPrefabs/GameLevel/" + k["kitchen"], kitchen_layout(k)) for k in LEVEL_KITCHENS()]
    out += map_layouts()
    out += activity_layouts()
    return out


def write_layouts(out_dir):
    controllers = [(COIN_IDLE, coin_idle_controller()), (CHEF_ANIM, chef_controller()), (AC_BOX_ANIM, ac_box_controller())]
    for path, layout in layouts() + controllers:
        write_json(os.path.join(out_dir, *path.split("/")) + ".json", layout)



LANGUAGES = (("zh_Hans", "简体中文", 0), ("en", "English", 1))


def texts():
    """Language-table entries as (key, zh, en), in file order."""
    out = []
    for iid, _icon, zh, en, desc_zh, desc_en in D.ITEMS:
        out.append((f"item_name_{iid}", zh, en))
        out.append((f"item_desc_{iid}", desc_zh, desc_en))
    out.extend(D.TEXTS)
    out.extend(getattr(D, "KIT_SCREEN_TEXTS", []))
    out.extend(getattr(D, "LEVEL_SCREEN_TEXTS", []))
    out.extend(table_named_texts())
    out.extend(guide_texts())
    out.extend(map_route_texts())
    out.extend(getattr(D, "UPGRADE_TEXTS", []))
    out.extend(getattr(D, "RATING_PROFILE_TEXTS", []))
    out.extend(getattr(D, "ACTIVITY_LEVEL_TEXTS", []))
    out.extend(getattr(D, "DEV_TOOL_TEXTS", []))
    out.extend(getattr(D, "ACTIVITY_MAP_TEXTS", []))
    out.extend(getattr(D, "ECONOMY_WINDOW_TEXTS", []))
    out.extend(getattr(D, "OLDER_UPGRADE_TEXTS", []))
    out.extend(idle_texts())
    return out


def idle_texts():
    """The idle shops' and decor's names (their rows' keys) and the idle screen's texts."""
    out = [(f"auto_{key}", zh, en) for _bid, key, zh, en, *_rest in getattr(D, "IDLE_BUILDINGS", [])]
    out += [(f"auto_{key}", zh, en) for _did, key, zh, en, *_rest in getattr(D, "IDLE_DECOR", [])]
    out.extend(getattr(D, "IDLE_SCREEN_TEXTS", []))
    out.extend(getattr(D, "IDLE_CONTEST_TEXTS", []))
    return out


def guide_texts():
    """The tutorial's explanations and story pages, by the keys their rows name, and the window's
    own texts."""
    out = [(f"guide_desc_{step}", *f["describe"]) for step, _where, _kind, _nxt, f in D.GUIDE if "describe" in f]
    out += [(f"story_desc_{i + 1}", zh, en) for i, (_s, _icon, zh, en, _left) in enumerate(D.STORY)]
    out.extend(getattr(D, "GUIDE_SCREEN_TEXTS", []))
    return out


def map_route_texts():
    """Texts of the chapter list (a card's city name by chapter) and of the map's route windows."""
    out = [(f"menuUI_cityname_{ch['chapter']}", *ch["city"]) for ch in D.CHAPTERS]
    out.extend(getattr(D, "MAP_ROUTE_TEXTS", []))
    return out


def table_named_texts():
    """Texts of the keys the tables name, from the names the description gives them."""
    out = []
    def kitchen_texts(kitchen):
        texts_ = [(f"stuff_name_{sid}", zh, en) for sid, _key, zh, en, *_rest in kitchen.get("stations", [])]
        for did, _key, zh, en, *_rest in kitchen.get("dishes", []):
            texts_.append((f"food_name_{did}", zh, en))
            if did in getattr(D, "FOOD_DESCRIPTIONS", {}):
                texts_.append((f"food_desc_{did}", *D.FOOD_DESCRIPTIONS[did]))
        return texts_

    for ch in D.CHAPTERS:
        out.append((f"chapter_name_{ch['chapter']}", *ch["city"]))
        if "endless" in ch:
            out.append((f"endless_name_{ch['chapter']}", *ch["endless"]["name"]))
        out.extend(kitchen_texts(ch))
    # the activity's kitchen: its dishes are in the recipe book too
    out.extend(kitchen_texts(getattr(D, "BIRTHDAY", {})))
    for gid, _buys, _dollars, (zh, en), _video in D.GIFTS:
        out.append((f"gift_title_{gid}", zh, en))
    for sid, (zh, en), *_rest in D.SHOP:
        out.append((f"shop_name_{sid}", zh, en))
    for kind, _count, _swap, _award, (zh, en), (text_zh, text_en) in D.TASKS:
        out.append((f"task_name_{kind}", zh, en))
        out.append((f"task_desc_{kind}", text_zh, text_en))
    for cid, _prefab, zh, en, *_rest in D.CUSTOMERS:
        out.append((f"npc_name_{cid}", zh, en))
    # the same key may come from two chapters sharing a row: the first stays
    seen, unique = set(), []
    for entry in out:
        if entry[0] not in seen:
            seen.add(entry[0])
            unique.append(entry)
    return unique


def write_languages(out_dir):
    folder = os.path.join(out_dir, "Language")
    os.makedirs(folder, exist_ok=True)
    entries = texts()
    for code, name, column in LANGUAGES:
        # a key's own '=' is written "\=", which the game's reader takes back as '='
        lines = [f"LanguageName={name}"] + [f"{key.replace('=', chr(92) + '=')}={row[column]}" for key, *row in entries]
        with open(os.path.join(folder, code + ".txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


def pay_config(t):
    """CFG/UDatapayConfig.json: the price rows of every purchase and the charge points; None for
    a description without charge points. A row is isBuy_count_coins_diamonds_materials__less_charge_
    rewards, a reward type$item$count$key$value (1 adds to a count, 2 raises a level)."""
    if not hasattr(D, "CHARGES"):
        return None
    rows = {}

    def row(item, is_buy, count, coins=0, diamonds=0, charge=0, rewards=()):
        text = "*".join(f"{kind}${rid}${n}$$" for kind, rid, n in rewards)
        rows.setdefault(item, []).append(f"{is_buy}_{count}_{coins}_{diamonds}__0_0_{charge}_{text}")

    for shop in t.rows["UDataShop"]:
        goods = int(shop["goodsId"])
        row(shop["id"], 1, 1, charge=D.SHOP_CHARGES[shop["id"]], rewards=[(1, goods, shop["goodsNum"])])
    energy, energy_price = D.ENERGY_FOR_DIAMONDS
    row(3, 1, 1, diamonds=energy_price, rewards=[(1, 3, energy)])
    # a rescue or pre-level item is priced by its offer row, and grants the row's item (energy: as
    # much as the energy window sells)
    for stage in t.rows["UDataStage"]:
        item = stage["itemId"]
        count, price = (energy, energy_price) if item == 3 else (1, D.STAGE_ITEM_DIAMONDS)
        row(stage["id"], 1, 1, diamonds=price, rewards=[(1, item, count)])
    for task in t.rows["UDataTask"]:
        row(task["id"], 1, 1, diamonds=task["costDiamond"])
    first, growth = D.STATION_UPGRADE
    for stuff in t.rows["UDataStuff"]:
        for level in range(2, stuff["levelMax"] + 1):
            row(stuff["id"], 0, level, coins=round_to(first * growth ** (level - 2), 10),
                rewards=[(2, stuff["id"], level)])
    for pack, (charge, rewards) in sorted(D.GIFT_PACKS.items()):
        row(pack, 1, 1, charge=charge, rewards=[(1, item, n) for item, n in rewards])
    for count, charge in D.COIN_TOPUPS:
        row(2, 1, count, charge=charge, rewards=[(1, 2, count)])
    for count, charge in D.DIAMOND_TOPUPS:
        row(1, 1, count, charge=charge, rewards=[(1, 1, count)])
    return {
        "items": [{"itemId": item, "content": "|".join(texts)} for item, texts in sorted(rows.items())],
        "charges": [{"cId": cid, "money": money, "desc": desc, "isGift": 1 if cid in (9, 10, 11) else 0}
                    for cid, money, desc in D.CHARGES],
    }


def write(out_dir):
    t = build()
    write_languages(out_dir)
    write_layouts(out_dir)
    cfg = os.path.join(out_dir, "CFG")
    os.makedirs(cfg, exist_ok=True)
    for table, rows in sorted(t.rows.items()):
        lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows]
        text = "[\n" + ",\n".join("  " + line for line in lines) + "\n]\n"
        with open(os.path.join(cfg, table + ".json"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    pay = pay_config(t)
    if pay is not None:
        write_json(os.path.join(cfg, "UDatapayConfig.json"), pay)
    names = os.path.join(out_dir, "data", "name")
    os.makedirs(names, exist_ok=True)
    with open(os.path.join(names, "Name.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(D.NAMES) + "\n")
    write_models(out_dir)


# ---------------------------------------------------------------------------------------------
# Customer models: a root named after the prefab whose first child carries the skeletal
# animation ("walk", "stand"; the faces in the slot "head_positive") with its control and
# animation components. The sprites are placeholders until art with the same names exists.

FACES = ("head_positive_forward_normal", "head_positive_forward_unhappy", "head_positive_forward_angry",
         "head_positive_forward_smile", "head_positive_forward_happy")
ANIMATIONS = {"walk": 0.8, "stand": 1.2}
MODEL_SCALE = 100


def model_files(prefab):
    """(model description, skeleton data) of one customer model."""
    folder = f"NPC/{prefab}/"
    skeleton = {
        "slots": [{"name": "body", "attachment": "body"}, {"name": "head_positive", "attachment": FACES[0]}],
        "skins": {"default": {"body": {"body": folder + "body"},
                              "head_positive": {face: folder + face for face in FACES}}},
        "animations": {name: {"length": length} for name, length in ANIMATIONS.items()},
    }
    model = {
        "name": prefab,
        "children": [{
            "name": "Model",
            # attachments are sized at 100 pixels a unit; the seat that holds the model measures in
            # the UI's reference units, so the model draws its pictures at their pixel size
            "transform": {"scale": [MODEL_SCALE, MODEL_SCALE, 1]},
            "components": [
                {"type": "SkeletonAnimation", "skeletonData": folder + "skeleton", "initialAnimation": "stand",
                 "loop": True},
                {"type": "NPCModelControl"},
                {"type": "SkeletonAnimManager"},
            ],
        }],
    }
    return model, skeleton


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(value, ensure_ascii=False, indent=1) + "\n")


def write_models(out_dir):
    for _cid, prefab, *_ in D.CUSTOMERS:
        model, skeleton = model_files(prefab)
        write_json(os.path.join(out_dir, "NPC", prefab + ".json"), model)
        write_json(os.path.join(out_dir, "NPC", prefab, "skeleton.json"), skeleton)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "resources"))
    parser.add_argument("--description", default=os.path.join(ROOT, "content", "description.py"))
    args = parser.parse_args()
    load_description(args.description)
    write(args.out)


if __name__ == "__main__":
    main()
