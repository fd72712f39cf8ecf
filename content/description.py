"""The game's content, described once: chapters (a city each, with its kitchen, dishes and level
curve), the birthday activity, customers, items, the shop, tasks, offers, the tutorial script,
the idle restaurant and the sounds. scripts/gen_content.py turns it into resources/CFG/*.json;
edit this file, not the generated tables.

Every "progress" number (a station's or building's opening, an endless level's condition, a
booster's opening, a chapter gate, a guide's level condition) is an absolute level number: the
chapter-2 ones are above 70.
"""

# ---------------------------------------------------------------------------------------------
# Customers (ids from 8001). patience = seconds before the level's waveTime is added.
CUSTOMERS = [
    # id, prefab, zh, en, patience, anger point, wait sound, enter sound, eat sound
    (8001, "npc_student", "学生", "Student", 34, 12, "顾客等待_学生", "顾客进门", "顾客吃饭"),
    (8002, "npc_worker", "上班族", "Office worker", 28, 10, "顾客等待_上班族", "顾客进门", "顾客吃饭"),
    (8003, "npc_granny", "老奶奶", "Granny", 44, 16, "顾客等待_老奶奶", "顾客进门", "顾客吃饭"),
    (8004, "npc_courier", "外卖小哥", "Courier", 22, 8, "顾客等待_外卖小哥", "顾客进门", "顾客吃饭"),
    (8005, "npc_tourist", "游客", "Tourist", 38, 14, "顾客等待_游客", "顾客进门", "顾客吃饭"),
    (8006, "npc_panda", "熊猫", "Panda", 48, 18, "顾客等待_熊猫", "顾客进门", "顾客吃饭"),
    (8007, "npc_chef", "美食家", "Food critic", 26, 9, "顾客等待_美食家", "顾客进门", "顾客吃饭"),
]

# ---------------------------------------------------------------------------------------------
# Items (ids -100..999). Chapter currencies are items 20, 21, 22.
ITEMS = [
    # id, icon, zh, en, description zh, description en
    (1, "item_diamond", "钻石", "Diamonds", "珍贵的钻石，可以购买各种道具", "Precious diamonds for every shop"),
    (2, "item_coin", "金币", "Coins", "当前城市的金币", "Coins of the current city"),
    (3, "item_energy", "体力", "Energy", "每局游戏消耗1点体力", "Each level takes one energy"),
    (4, "item_ticket", "挑战券", "Challenge ticket", "挑战无尽关卡的门票", "Entry to the endless challenge"),
    (8, "item_energy_time", "限时无限体力", "Unlimited energy (timed)", "一段时间内体力无限", "Unlimited energy for a while"),
    (9, "item_energy_forever", "永久无限体力", "Unlimited energy", "体力永远无限", "Unlimited energy, for good"),
    (10, "item_noads", "免广告会员", "No-ads membership", "从此不再看到广告", "No more adverts"),
    (20, "coin_shanghai", "上海铜板", "Shanghai coins", "在上海赚到的钱", "Money earned in Shanghai"),
    (21, "coin_chengdu", "成都铜板", "Chengdu coins", "在成都赚到的钱", "Money earned in Chengdu"),
    (22, "coin_xian", "西安铜板", "Xi'an coins", "在西安赚到的钱", "Money earned in Xi'an"),
    (24, "item_cookie", "饼干", "Cookies", "生日派对的饼干", "Cookies of the birthday party"),
    (25, "item_idle_coin", "挂机币", "Idle coins", "餐厅街的收入", "Income of the restaurant street"),
    (107, "item_more_customers", "更多顾客", "More customers", "再来3位顾客", "Three more customers"),
    (108, "item_more_time", "更多时间", "More time", "增加15秒", "Fifteen more seconds"),
    (109, "item_more_chance", "更多机会", "Another chance", "失败条件清零", "Clears the lose counter"),
    (150, "item_quick", "快速完成", "Quick finish", "烹饪只需1秒", "Cooking takes one second"),
    (151, "item_freeze", "时光冰冻", "Time freeze", "顾客耐心增加50%", "Customers wait 50% longer"),
    (152, "item_nonstick", "超级不糊锅", "Non-stick pot", "本局食物不会烧糊", "Nothing burns this level"),
    (153, "item_double", "双倍金币", "Double coins", "本局金币翻倍", "Coins count double"),
]

# ---------------------------------------------------------------------------------------------
# Interface texts by key: key, zh, en ("{0}" placeholders; "/n" breaks a line).
TEXTS = [
    ("confirmui_paytip", "确定花费{0}购买{1}个{2}吗？", "Spend {0} on {1} x {2}?"),
    ("SDKLanguageCDKEY", "兑换码无效", "This code is not valid"),
    ("SDKLanguageNick", "昵称含有敏感词，请重新输入！", "That name is not allowed, please try another"),
    # level panel: the combo text, followed by the combo count
    ("doublekill", "连击x", "Combo x"),
    # endless level settle
    ("endless_account_title", "挑战结束", "Challenge over"),
    ("endless_account_tip", "本次收入换成奖励", "Your takings, turned into rewards"),
    ("endless_account_close", "收下", "Collect"),
]

# Texts of the boot, the title screen, its small dialogs, the dialog kit and the windows that
# stand in for the shop and the purchase prompts: key, zh, en ("@" breaks a line in help and about).
KIT_SCREEN_TEXTS = [
    ("game_title", "美食大亨", "Kitchen Rush"),
    ("game_subtitle", "开一家最忙的小店", "Run the busiest little kitchen"),
    ("loading_tip", "正在准备厨房……", "Getting the kitchen ready..."),
    ("login_start", "开始", "Play"),
    ("login_help", "帮助", "Help"),
    ("login_about", "关于", "About"),
    ("login_code", "兑换码", "Code"),
    ("login_activity", "活动", "Events"),
    ("login_kefu", "客服", "Support"),
    ("login_moregame", "更多游戏", "More games"),
    ("login_record", "存档", "Saves"),
    ("Hint", "提示", "Notice"),
    ("OK", "确定", "OK"),
    ("Free", "免费获得", "Free"),
    ("diamond", "钻石", "diamonds"),
    ("coin", "金币", "coins"),
    ("get", "领取", "Claim"),
    ("congratulation", "恭喜获得", "Congratulations!"),
    ("beinlinefor", "获得奖励", "You received"),
    ("exit_sure_tip", "确定要退出游戏吗？", "Leave the game?"),
    ("exit_sure", "退出", "Quit"),
    ("exit_cancel", "取消", "Cancel"),
    ("about_title", "关于", "About"),
    ("about", "美食大亨@在热闹的街头经营你的小吃店。@顾客点单，你来烹饪、装盘、上菜。",
     "Kitchen Rush@Run your snack kitchen on a busy street.@Customers order; you cook, plate and serve."),
    ("help_title", "帮助", "Help"),
    ("help", "点击食材开始烹饪，食物做好后点击即可装盘。@把顾客点的菜送到他面前。@耐心用完之前上菜，赚取金币和点赞。",
     "Tap an ingredient to start cooking; tap the food when it is ready to plate it.@Bring each customer what they ordered.@Serve before their patience runs out to earn coins and likes."),
    ("uicode_title", "兑换礼包", "Redeem a code"),
    ("uicode_writecode", "请输入兑换码", "Please enter a code"),
    ("pushid_tip", "欢迎来到美食大亨！", "Welcome to Kitchen Rush!"),
    ("ActivityNotOpen", "活动暂未开放", "No event is running right now"),
    ("VideoPlayReach", "今日视频次数已用完", "No more videos today"),
    ("VideoplayFail", "视频播放失败", "The video could not be played"),
    ("BuySuccess", "购买成功", "Purchase complete"),
    ("PayFailStr", "购买失败", "The purchase did not go through"),
    ("itemnotenought", "道具不足，去商店看看吧", "Not enough items. Visit the shop?"),
    ("watch_video", "看视频", "Watch video"),
    ("buy", "购买", "Buy"),
    ("buy_title", "购买道具", "Buy item"),
    ("back", "返回", "Back"),
    ("continue", "继续", "Continue"),
    ("try_again", "再来一次", "Try again"),
    ("shop_title", "商店", "Shop"),
    ("shop_tab_diamond", "钻石", "Diamonds"),
    ("shop_tab_item", "道具", "Items"),
    ("shop_tab_power", "体力", "Energy"),
    ("buypower_title", "购买体力", "Get energy"),
    ("levelup_title", "升级设备", "Upgrade stations"),
    ("powertips_title", "确定离开吗？", "Leave this level?"),
    ("powertips_exit", "离开", "Leave"),
    ("powertips_stay", "继续游戏", "Keep playing"),
    ("timegift_title", "限时礼包", "Limited offer"),
    ("acexit_title", "确定离开活动关卡吗？", "Leave the event level?"),
    ("acsettle_title", "活动关卡", "Event level"),
    ("acsettle_win", "挑战成功", "Level cleared"),
    ("acsettle_lose", "挑战失败", "Level failed"),
]

# Texts of the chapter map, the pre-level window, the result, pause and fail screens.
LEVEL_SCREEN_TEXTS = [
    ("levelName", "第{0}关", "Level {0}"),
    ("psuselevel", "第{0}关", "Level {0}"),
    ("battleTimes", "今日挑战：{0}/{1}", "Tries today: {0}/{1}"),
    ("delockui_keynum", "金钥匙：{0}/{1}", "Golden keys: {0}/{1}"),
    ("delockui_title", "解锁新街区", "Open the next street"),
    ("delockui_find", "去找钥匙", "Find keys"),
    ("delockui_unlock", "解锁", "Unlock"),
    ("findlevel_title", "已经三星啦", "Three stars already"),
    ("findlevel_des", "去还没拿满星的关卡看看吧！", "Try a level that still lacks stars!"),
    ("findlevel_find", "去看看", "Take me there"),
    ("LevelNoOpen", "关卡尚未开放", "This level is not open yet"),
    ("ComingSoon", "敬请期待", "Coming soon"),
    ("ChapterNoOpen", "城市尚未开放", "This city is not open yet"),
    ("lvOpen", "通过第{0}关后开放", "Opens after level {0}"),
    ("levelOpenin12", "通过第{0}关后开放无尽挑战", "The endless challenge opens after level {0}"),
    ("itemopenlevel", "第{0}关开放", "Opens at level {0}"),
    ("stuffnoopen", "通过第{0}关后可以升级", "Upgrades open after level {0}"),
    ("BuyTipsUI_get", "免费领取", "Get it free"),
    ("UDataItem_DiscountsGift", "优惠礼包", "Discount pack"),
    ("UDataItem_TimeGift", "限时礼包", "Limited-time pack"),
    # the lose conditions' banner: burnt food is "foodDiffuse", food thrown away "foodStick"
    ("foodDiffuse", "烧糊的食物太多了！", "Too much burnt food!"),
    ("foodStick", "扔掉的食物太多了！", "Too much food thrown away!"),
    ("npcanger", "生气的顾客太多了！", "Too many angry customers!"),
    ("npcLeave", "离开的顾客太多了！", "Too many customers walked out!"),
    ("levelinfo_start", "开始营业", "Start"),
    ("levelinfo_endless_des", "在时间内赚尽可能多的钱！", "Earn as much as you can before time runs out!"),
    ("winui_title_win", "营业成功", "Well done!"),
    ("winui_title_lose", "营业失败", "Level failed"),
    ("winui_double", "双倍金币", "Double coins"),
    ("winui_retry", "再试一次", "Try again"),
    ("winui_upgrade", "升级", "Upgrade"),
    ("winui_tap_back", "点击空白处返回", "Tap outside to go back"),
    ("pause_title", "暂停", "Paused"),
    ("pause_continue", "继续", "Continue"),
    ("pause_exit", "退出", "Leave"),
    # the rescue offer; its title is the rescue row's name ("stage_name_<id>"), for a broken lose
    # condition the condition's banner text
    ("useitem_use", "使用", "Use it"),
    ("stage_desc_16001", "再给你15秒", "Fifteen more seconds"),
    ("stage_desc_16002", "再来3位顾客", "Three more customers"),
    ("stage_desc_16003", "失败条件清零，继续营业", "The lose counter starts again"),
    ("stage_desc_16004", "补满体力", "A full energy bar"),
    ("stage_desc_16005", "一张无尽挑战券", "One endless challenge ticket"),
    ("useitem_cancel", "放弃", "Give up"),
]

# ---------------------------------------------------------------------------------------------
# Boosters (ids dense from 2000): item, skill type, effect, opening progress, icon.
BOOSTERS = [
    (2000, 150, 1, 1.0, 5, "skill_quick"),     # Reduce_MackFood: cooking takes effectVal seconds
    (2001, 151, 2, 0.5, 8, "skill_freeze"),    # Add_WaitTime: patience x (1 + effectVal)
    (2002, 152, 3, 0.0, 12, "skill_nonstick"), # Add_FoodStick: nothing burns
    (2003, 153, 4, 2.0, 16, "skill_double"),   # DoubleGold: coins x effectVal
]

# Texts of the chapter list and of the windows the chapter map opens (daily tasks, recipe book,
# idle restaurant, level energy gift, server offer). The list's card names are the chapters'
# city names ("menuUI_cityname_" + chapter, written from CHAPTERS).
MAP_ROUTE_TEXTS = [
    ("chapterlist_title", "选择城市", "Choose a city"),
    ("staropen", "第{0}座城市获得{1}颗星", "{1} stars in city {0}"),
    ("chapterLevelOpen", "通过第{0}关", "Pass level {0}"),
    ("dailytask_title", "每日任务", "Daily tasks"),
    ("book_title", "菜谱图鉴", "Recipe book"),
    ("automode_title", "挂机餐厅", "Idle restaurant"),
    ("levelgift_title", "关卡体力礼包", "Level energy gift"),
    ("servergift_title", "超值礼包", "Special offer"),
    # the map's own toasts and the labels of its side buttons
    ("package_tipsinfo", "礼包暂不可用，请稍后再来", "This pack is not available yet, come back later"),
    ("menuui_powertips", "体力已满，无需购买", "Your energy is full"),
    ("AwardGetAlready", "奖励已经领取过了", "Reward already claimed"),
    ("menuui_chapter", "城市", "Cities"),
    ("menuui_task", "任务", "Tasks"),
    ("menuui_book", "图鉴", "Recipes"),
    ("menuui_levelup", "升级", "Upgrade"),
    ("menuui_auto", "美食街", "Food street"),
    ("menuui_activity", "活动", "Event"),
    ("menuui_shop", "商店", "Shop"),
    ("menuui_video", "免费", "Free"),
    ("menuui_test", "测试", "Test"),
]

# Texts of the station upgrade screen and its detail window, the rescue offer and the item
# purchase, and the recipe book. A cost text shows currency pictures inline: "<quad emoji=NAME
# size=H width=1 downOffset=0/>" ({1} and {3} are the chapter coin's picture); "@" breaks the
# shortfall text's line.
UPGRADE_TEXTS = [
    ("LevelUpSuccess", "升级成功！", "Upgraded!"),
    ("StuffIcon_max", "已满级", "Max level"),
    ("StuffIcon_free", "免费升级", "Free"),
    ("upgradeui_coin_des", "花费 {0}<quad emoji={1} size=48 width=1 downOffset=0/> 升级",
     "Upgrade for {0}<quad emoji={1} size=48 width=1 downOffset=0/>"),
    ("upgradeui_money_des", "需要 {0}<quad emoji={1} size=44 width=1 downOffset=0/>，现有 {2}<quad emoji={3} size=44 width=1 downOffset=0/>"
     "@不足部分用 {4}<quad emoji=item_diamond size=44 width=1 downOffset=0/> 补齐",
     "Costs {0}<quad emoji={1} size=44 width=1 downOffset=0/>, you have {2}<quad emoji={3} size=44 width=1 downOffset=0/>"
     "@Pay the rest with {4}<quad emoji=item_diamond size=44 width=1 downOffset=0/>"),
    ("levelup_lv", "{0}级", "Lv. {0}"),
    ("levelup_row_coin", "售价", "Earns"),
    ("levelup_row_time", "制作(秒)", "Cook (s)"),
    ("levelup_row_num", "数量", "Slots"),
    ("levelup_btn", "升级", "Upgrade"),
    ("supplementpower", "补充体力", "Top up energy"),
    ("helppasslevel", "助你过关", "A little help"),
    ("watchvideogetitem", "再看{0}次视频免费获得", "{0} more video(s) for a free one"),
    ("stage_name_16001", "时间到了！", "Time's up!"),
    ("stage_name_16002", "顾客都走了！", "No customers left!"),
    ("stage_name_16003", "再试一次！", "One more try!"),
    ("stage_name_16004", "体力不足", "Out of energy"),
    ("stage_name_16005", "挑战券不足", "Out of challenge tickets"),
    ("useitem_offer", "超值礼包", "Special pack"),
    ("useitem_pack_20002", "100钻石和6个救场道具", "100 diamonds and 6 rescue items"),
    ("useitem_pack_other", "钻石和道具一次带回家", "Diamonds and boosters in one go"),
]

# What the recipe book says of each dish (food_desc_<id>), by dish id.
FOOD_DESCRIPTIONS = {
    9001: ("皮薄馅大的鲜肉包，一口下去满是汤汁。", "A thin-skinned pork bun, juicy from the first bite."),
    9002: ("现磨的热豆浆，早晨的第一口温暖。", "Fresh hot soy milk, the first warmth of the morning."),
    9003: ("茶香浸透的茶叶蛋，越煮越入味。", "Tea eggs steeped until every layer tastes of tea."),
    9004: ("包子配茶叶蛋，上海人最爱的早餐搭档。", "A bun and a tea egg: Shanghai's favourite breakfast pair."),
    9005: ("加了一勺白糖的豆浆，甜而不腻。", "Soy milk with a spoon of sugar, sweet but light."),
    9006: ("金黄酥脆的油条，刚出锅最好吃。", "Golden crisp dough sticks, best straight from the fryer."),
    9007: ("撒满葱花的油条，香气扑鼻。", "Dough sticks under a shower of scallions."),
    9020: ("清汤细面，简单却最见功夫。", "Fine noodles in clear broth: simple, and hard to get right."),
    9021: ("盖碗里泡开的花茶，慢慢品。", "Flower tea opened in a lidded cup, to sip slowly."),
    9022: ("麻辣鲜香的担担面，成都街头的招牌。", "Numbing, spicy dan dan noodles, a Chengdu street classic."),
    9026: ("清汤抄手，皮滑馅嫩。", "Wontons in clear soup, silky and tender."),
    9023: ("红油抄手，辣得过瘾。", "Wontons in chilli oil, hot enough to make you smile."),
    9024: ("拌上花生碎的面条，香脆可口。", "Noodles tossed with crushed peanuts, nutty and crisp."),
    9025: ("淋上红糖水的冰粉，夏天的解暑神器。", "Ice jelly under brown sugar syrup, summer's best cure."),
    9070: ("松软的原味蛋糕，派对的开始。", "A soft plain cake to start the party."),
    9071: ("香浓的生日咖啡，给大人们提神。", "Rich party coffee to keep the grown-ups going."),
    9072: ("淋满巧克力酱的蛋糕。", "A cake drowned in chocolate sauce."),
    9073: ("抹上厚厚奶油的蛋糕。", "A cake under a thick layer of cream."),
    9074: ("装满时令水果的小篮子。", "A little basket of fresh fruit."),
    9075: ("铺满水果的蛋糕，酸甜清新。", "A cake covered in fruit, sweet and fresh."),
    9076: ("插上蜡烛的生日蛋糕，许个愿吧！", "The birthday cake with its candles: make a wish!"),
}

# Texts of the rating prompt, the complaint form, the profile window and the idle screen's
# gained-money window ("@" breaks a line in the rating texts).
RATING_PROFILE_TEXTS = [
    ("GPCommentUI_txt", "喜欢美食大亨吗？@给我们打个五星好评吧！@你的鼓励是小店最大的动力。",
     "Enjoying Kitchen Rush?@Give us five stars!@Your support keeps the kitchen busy."),
    ("IOSCommentUI_txt", "喜欢美食大亨吗？@去App Store写下你的好评，@还能领取100钻石！",
     "Enjoying Kitchen Rush?@Write a review on the App Store@and claim 100 diamonds!"),
    ("gpcomment_title", "给个好评", "Rate us"),
    ("gpcomment_rate", "去评价", "Rate"),
    ("gpcomment_feedback", "意见反馈", "Feedback"),
    ("evaluate_title", "评价与反馈", "Rate and tell us"),
    ("evaluate_reason_0", "关卡太难", "Levels are too hard"),
    ("evaluate_reason_1", "广告太多", "Too many adverts"),
    ("evaluate_reason_2", "游戏卡顿", "The game stutters"),
    ("evaluate_reason_3", "其他问题", "Something else"),
    ("evaluate_submit", "提交", "Submit"),
    ("userset_title", "个人信息", "Profile"),
    ("userset_name", "输入新昵称", "Type a new name"),
    ("NickLengthTips", "昵称需要3到6个字", "A name has 3 to 6 characters"),
    ("autoget_title", "获得收益", "Earnings"),
]

# Texts of the birthday activity's level window, result window and leave warning.
ACTIVITY_LEVEL_TEXTS = [
    ("ACExitTip", "现在离开，活动进度将退回第{0}关", "Leave now and your event progress goes back to level {0}"),
    ("activity_free", "活动关卡不消耗体力", "Event levels cost no energy"),
    ("activity_recommend", "推荐", "Tip"),
]

# Texts of the developer aids (the log overlay and the test panels, only in a developer build).
# The toast of a refused number is keyed by its own Chinese text, '=' included.
DEV_TOOL_TEXTS = [
    ("数据异常=>数值溢出", "数据异常：数值溢出", "Invalid number: out of range"),
    ("logui_title", "错误日志", "Error log"),
    ("logui_clear", "清空", "Clear"),
    ("testchapter_title", "关卡测试", "Level test"),
    ("testchapter_level", "关卡", "Level"),
    ("testchapter_star", "星数", "Stars"),
    ("testchapter_start", "开始", "Start"),
    ("testchapter_number", "数字相加", "Add two numbers"),
    ("testchapter_add", "相加", "Add"),
    ("testauto_title", "挂机收益测试", "Idle earnings test"),
    ("testauto_days", "天数", "Days"),
    ("testserver_title", "服务器参数", "Server parameters"),
]

# Rescue items (ids from 16001): kind, effect, item, icon, free videos.
RESCUE = [
    (16001, 1, 15, 108, "rescue_time", 2),
    (16002, 2, 3, 107, "rescue_customers", 2),
    (16003, 3, 0, 109, "rescue_chance", 1),
    (16004, 4, 5, 3, "rescue_energy", 3),
    (16005, 5, 1, 4, "rescue_ticket", 1),
]

# ---------------------------------------------------------------------------------------------
# Kitchens. A station: id, key, zh, en, model type, level max, slots (start, add, max),
# make time per level, burn time, coins per level, next station, tab, priority, sounds.
# Dishes: id, key, zh, en, recipe (stations in making order), extra coin stations, complexity,
# first level it is ordered in (0: a stage of assembly nobody orders). A station opens one level
# before its first dish is ordered.
#
# How a kitchen is built, so that every dish can be made by taps: a dish's first station is its
# dish station, which shows the dish at every stage; its first dish in table order is the bare
# station (an empty plate), and every longer recipe less its last station is a dish too. A
# topping adds itself to a dish one station short on the one dish station it serves. Plates and
# bowls (type 7) are set out by a rack, cooking stations (type 2) are fed by a dispenser, cups
# (type 3) follow the level of the machine that feeds them, a tray (type 4) is filled all at once
# by the machine the player starts (type 8).
SHANGHAI = {
    "chapter": 1, "city": ("上海", "Shanghai"), "money": 20, "first": 1, "last": 70,
    "kitchen": "Kitchen1_1", "bg": "bg_kitchen_1", "desk": "desk_1",
    # how far along the level curve the chapter starts, and how many first levels stay plain
    "curveOffset": 0, "plainFirst": 0,
    "stations": [
        # id, key, zh, en, type, lvMax, countMax, addNum, makeTime, failTime, goldNum, next, tab, prio, cook, countdown
        (10002, "plate", "餐盘", "Plate", 7, 5, 4, 2, "0", 0, [2, 3, 4, 5, 6], 0, 1, 1, "", ""),
        (10003, "steamer", "蒸笼", "Steamer", 2, 5, 4, 2, [6, 5, 5, 4, 3], 7, [8, 10, 12, 14, 17], 0, 1, 2, "蒸包子", "食物做好"),
        (10004, "soymilk", "豆浆杯", "Soy milk cups", 3, 5, 4, 1, [4, 4, 3, 3, 2], 0, [6, 8, 10, 12, 14], 0, 2, 3, "倒豆浆", "食物做好"),
        (10005, "teaegg", "茶叶蛋锅", "Tea egg pot", 1, 5, 3, 1, "0", 0, [5, 6, 8, 9, 11], 0, 1, 4, "", ""),
        (10006, "sugar", "白糖罐", "Sugar jar", 1, 5, 3, 1, "0", 0, [3, 4, 5, 6, 7], 0, 2, 5, "", ""),
        (10007, "fryer", "油锅", "Fryer", 2, 5, 4, 2, [7, 6, 5, 5, 4], 6, [10, 12, 14, 17, 20], 0, 1, 6, "炸油条", "食物做好"),
        (10008, "scallion", "葱花碟", "Scallion dish", 1, 5, 3, 1, "0", 0, [4, 5, 6, 7, 8], 0, 1, 7, "", ""),
        (10009, "platerack", "餐盘架", "Plate rack", 1, 1, 1, 1, "0", 0, [0], 10002, 1, 8, "", ""),
        (10010, "bundough", "包子生坯", "Bun dough", 1, 1, 1, 1, "0", 0, [0], 10003, 1, 9, "", ""),
        # the machine's level is the number of cups it fills
        (10011, "soymachine", "豆浆机", "Soy milk machine", 6, 4, 4, 1, "0", 0, [0, 0, 0, 0], 10004, 2, 10, "", ""),
        (10012, "doughstrip", "油条面坯", "Dough strips", 1, 1, 1, 1, "0", 0, [0], 10007, 1, 11, "", ""),
    ],
    "dishes": [
        (9000, "plate", "空盘", "Empty plate", [10002], [], 1, 0),
        (9001, "meatbun", "鲜肉包", "Pork bun", [10002, 10003], [], 1, 1),
        (9002, "soymilk", "热豆浆", "Hot soy milk", [10004], [], 1, 4),
        (9003, "teaegg", "茶叶蛋", "Tea egg", [10002, 10005], [], 1, 8),
        (9004, "bunegg", "包子配茶叶蛋", "Bun with tea egg", [10002, 10003, 10005], [], 2, 12),
        (9005, "sweetsoy", "甜豆浆", "Sweet soy milk", [10004, 10006], [], 2, 18),
        (9006, "youtiao", "油条", "Fried dough stick", [10002, 10007], [], 2, 26),
        (9007, "scallionyt", "葱香油条", "Scallion dough stick", [10002, 10007, 10008], [], 3, 44),
    ],
    # customer id -> first level it comes in
    "customers": {8001: 1, 8002: 6, 8003: 14, 8004: 32, 8005: 50},
    "endless": {"level": 1001, "open": 45, "tries": 3, "name": ("包子挑战赛", "Bun marathon")},
    # gate of this chapter (stars and progress in the previous chapter); the first chapter
    # repeats the second chapter's gate, which the map reads as its own "next chapter" gate.
    "starAward": [30, 90, 160],
    "awardItem": ["1_10;20_200", "1_20;150_1;151_1", "1_40;3_5;152_1"],
    "nextChapterAward": "1_30;21_300",
}

CHENGDU = {
    "chapter": 2, "city": ("成都", "Chengdu"), "money": 21, "first": 71, "last": 130,
    "kitchen": "Kitchen2_2", "bg": "bg_kitchen_2", "desk": "desk_2",
    "curveOffset": 20, "plainFirst": 3,
    "stations": [
        (10020, "bowl", "大碗", "Bowl", 7, 5, 4, 1, "0", 0, [3, 4, 5, 6, 7], 0, 1, 1, "", ""),
        (10021, "noodlepot", "面锅", "Noodle pot", 2, 5, 4, 1, [6, 5, 5, 4, 3], 7, [10, 12, 15, 18, 21], 0, 1, 2, "煮面", "食物做好"),
        (10022, "chilli", "红油罐", "Chilli oil", 1, 5, 3, 1, "0", 0, [5, 6, 7, 9, 10], 0, 1, 3, "", ""),
        (10023, "kettle", "铜茶壶", "Copper kettle", 8, 5, 1, 1, [4, 4, 3, 3, 2], 0, [0, 0, 0, 0, 0], 10024, 2, 4, "烧水", ""),
        (10024, "teacup", "盖碗", "Lidded teacup", 4, 5, 4, 1, "0", 0, [8, 10, 12, 14, 16], 0, 2, 5, "", "食物做好"),
        (10025, "wontonpot", "抄手锅", "Wonton pot", 2, 5, 4, 1, [7, 6, 6, 5, 4], 6, [12, 14, 17, 20, 24], 0, 1, 6, "煮抄手", "食物做好"),
        (10026, "peanut", "花生碎", "Crushed peanuts", 1, 5, 3, 1, "0", 0, [4, 5, 6, 7, 8], 0, 1, 7, "", ""),
        (10027, "icejelly", "冰粉桶", "Ice jelly tub", 1, 5, 4, 1, "0", 0, [9, 11, 13, 15, 18], 0, 2, 8, "", ""),
        (10028, "noodles", "面条", "Fresh noodles", 1, 1, 1, 1, "0", 0, [0], 10021, 1, 9, "", ""),
        (10029, "wontons", "生抄手", "Raw wontons", 1, 1, 1, 1, "0", 0, [0], 10025, 1, 10, "", ""),
        (10030, "bowlrack", "碗架", "Bowl rack", 1, 1, 1, 1, "0", 0, [0], 10020, 1, 11, "", ""),
    ],
    "dishes": [
        (9019, "bowl", "空碗", "Empty bowl", [10020], [], 1, 0),
        (9020, "plainnoodle", "阳春面", "Plain noodles", [10020, 10021], [], 1, 71),
        (9021, "tea", "盖碗茶", "Lidded-cup tea", [10024], [], 1, 75),
        (9022, "dandan", "担担面", "Dan dan noodles", [10020, 10021, 10022], [], 2, 80),
        (9026, "plainwonton", "清汤抄手", "Clear-soup wontons", [10020, 10025], [], 2, 86),
        (9023, "wonton", "红油抄手", "Chilli wontons", [10020, 10025, 10022], [], 3, 90),
        (9024, "peanutnoodle", "花生拌面", "Peanut noodles", [10020, 10021, 10026], [], 2, 100),
        (9025, "icejelly", "红糖冰粉", "Brown-sugar ice jelly", [10027], [], 1, 110),
    ],
    "customers": {8001: 71, 8002: 71, 8006: 78, 8004: 92, 8007: 105},
    "endless": {"level": 1002, "open": 110, "tries": 3, "name": ("火锅面馆挑战赛", "Noodle house marathon")},
    "starOpen": 100, "levelOpen": 70,
    "starAward": [30, 80, 150],
    "awardItem": ["1_10;21_200", "1_20;151_1;152_1", "1_40;3_5;153_1"],
    "nextChapterAward": "1_30;22_300",
}

# The third city is announced, not yet open: its gate counts stars and progress in Chengdu.
XIAN = {
    "chapter": 3, "city": ("西安", "Xi'an"), "money": 22, "open": False,
    "starOpen": 90, "levelOpen": 130,
    "starAward": [30, 80, 150],
    "awardItem": ["1_10;22_200", "1_20;150_1;153_1", "1_40;3_5;152_1"],
    "nextChapterAward": "1_30",
}

CHAPTERS = [SHANGHAI, CHENGDU, XIAN]

# ---------------------------------------------------------------------------------------------
# Level curve. Positions count from 0 along a chapter, shifted by the chapter's curveOffset.
CURVE = {
    # customers of a customer-count level: start, +1 every `every` levels, cap
    "customers": (4, 5, 14),
    # seconds of a time level: start, +5 every 10 levels, cap
    "seconds": (75, 10, 120),
    # customers a time level's coin target counts on: one per waveTime + this many seconds
    "timeLevelGap": 2.0,
    # every `timeEvery`-th level from position `timeFrom` on is a time level (level 15 on)
    "timeFrom": 14, "timeEvery": 4,
    # target kinds: likes from position 20 every 5th, orders from 29 every 7th (levels 21, 30)
    "likesFrom": 20, "likesEvery": 5, "ordersFrom": 29, "ordersEvery": 7,
    # share of the best coins needed per star (first win, second, third): early and late
    "coinShare": ((0.5, 0.62, 0.74), (0.7, 0.8, 0.9)),
    # arrivals: seconds between customers early and late, and their spread
    "wave": ((7.0, 2.0), (4.5, 1.0)),
    # order sizes (pre-built order counts per size) by chapter position
    "countLib": [(0, "1_4;2_0;3_0"), (6, "1_4;2_1;3_0"), (14, "1_3;2_2;3_0"), (24, "1_3;2_2;3_1"), (40, "1_2;2_3;3_2")],
    # lose conditions from position 24 on (level 25): (kind, limit) in turn, one level in three
    "loseFrom": 24, "loseEvery": 3, "lose": [(1, 3), (3, 3), (2, 3), (4, 2)],
    # a section every ten levels; the first level of a section from the second on needs keys
    "sectionSize": 10, "keysToOpen": 6, "keyStar": 2, "freeKeyLevels": 5,
    # levels that differ from the curve: level number -> fields (lose = (kind, limit))
    "overrides": {35: {"lose": (3, 3)}},
}

# ---------------------------------------------------------------------------------------------
# The birthday activity: levels 301-320 in its own kitchen of stations 10070-10079.
BIRTHDAY = {
    "id": 21001, "currency": 24, "name": ("生日派对", "Birthday party"),
    "kitchen": "Birthday_3", "bg": "bg_kitchen_birthday", "desk": "desk_birthday",
    "first": 301, "count": 20,
    # the boosters its level window offers; a level recommends one of these
    "boosters": [2000, 2001, 2002],
    "stations": [
        (10070, "batter", "蛋糕原料", "Cake batter", 1, 3, 3, 1, "0", 0, [0, 0, 0], 10071, 1, 1, "", ""),
        (10071, "oven", "蛋糕锅", "Cake oven", 2, 3, 3, 1, [6, 5, 4], 8, [12, 15, 18], 10072, 1, 2, "烤蛋糕", "食物做好"),
        # a baked cake goes onto a cake plate, where the toppings are added
        (10072, "cakeplate", "蛋糕盘", "Cake plate", 2, 3, 3, 1, "0", 0, [3, 4, 5], 0, 1, 3, "", ""),
        (10073, "chocolate", "巧克力酱", "Chocolate sauce", 1, 3, 3, 1, "0", 0, [6, 8, 10], 0, 1, 4, "", ""),
        (10074, "cream", "奶油", "Cream", 1, 3, 3, 1, "0", 0, [6, 8, 10], 0, 1, 5, "", ""),
        (10075, "fruit", "水果", "Fruit", 1, 3, 3, 1, "0", 0, [7, 9, 11], 0, 1, 6, "", ""),
        (10076, "candle", "蜡烛", "Candle", 1, 3, 3, 1, "0", 0, [9, 11, 13], 0, 1, 7, "", ""),
        (10077, "coffeebean", "咖啡豆", "Coffee grinder", 8, 3, 1, 1, [3, 3, 2], 0, [0, 0, 0], 10078, 2, 8, "磨咖啡", ""),
        (10078, "coffeemachine", "咖啡机", "Coffee cups", 4, 3, 3, 1, "0", 0, [10, 12, 14], 0, 2, 9, "", "食物做好"),
        (10079, "fruitbasket", "水果篮", "Fruit basket", 1, 3, 3, 1, "0", 0, [8, 10, 12], 0, 2, 10, "", ""),
    ],
    "dishes": [
        # the oven feeds the plate, so its coins come as an extra station
        (9070, "plaincake", "原味蛋糕", "Plain cake", [10072], [10071], 1, 301),
        (9071, "coffee", "生日咖啡", "Party coffee", [10078], [], 1, 303),
        (9072, "chococake", "巧克力蛋糕", "Chocolate cake", [10072, 10073], [10071], 2, 305),
        (9073, "creamcake", "奶油蛋糕", "Cream cake", [10072, 10074], [10071], 2, 308),
        (9074, "fruitbasket", "水果篮", "Fruit basket", [10079], [], 1, 310),
        (9075, "fruitcake", "水果蛋糕", "Fruit cake", [10072, 10075], [10071], 2, 313),
        (9076, "birthdaycake", "生日蛋糕", "Birthday cake", [10072, 10074, 10076], [10071], 3, 316),
    ],
    "customers": {8001: 301, 8003: 301, 8005: 306, 8006: 311},
    # stage boxes: one group per stage, ',' between items
    "stages": ["1_20,24_50", "1_30,150_2", "1_50,152_2,153_2", "1_100,3_10"],
}

# Texts of the activity's map, its egg and its rules ("/n" breaks a line).
ACTIVITY_MAP_TEXTS = [
    ("acmap_title", "生日派对", "Birthday party"),
    ("getawardready", "已领取", "Collected"),
    ("AwardDisPlayUI_get", "领取", "Collect"),
    ("DeLockUI_find", "去获取", "Find more"),
    ("aceggui_title", "派对彩蛋", "Party egg"),
    ("aceggui_desc", "集满100块饼干就能打开彩蛋！/n闯关和开启礼盒都能得到饼干。",
     "Collect 100 cookies to open the egg!/nLevels and gift boxes give cookies."),
    ("acintro_title", "活动规则", "Event rules"),
    ("acintro_desc", "1. 活动关卡不消耗体力，每次通关开放下一关。/n2. 每5关为一个阶段，通过5、10、15、20关可以打开礼盒。"
                     "/n3. 中途放弃未通过的关卡，会回到本阶段的第一关。/n4. 集满100块饼干可以领取彩蛋大奖。",
     "1. Event levels cost no energy; each win opens the next level./n2. Every 5 levels make a stage: pass levels 5, 10, 15 "
     "and 20 to open the gift boxes./n3. Give up a level you have not passed and you go back to the first level of its stage."
     "/n4. Collect 100 cookies to claim the egg prize."),
]

# ---------------------------------------------------------------------------------------------
# The tutorial. Steps are numbered along the player's road (the stored progress only grows):
# level steps are stored when their level is won, screen steps when done; the idle-mode steps
# (32 on) are not stored, as they come in between. Paths are below "UIScene/Canvas/", from the
# panel roots; a map node is the level's place in its chapter, from 0.
K1 = "_NormalRoot/GameUI/LevelParent/Kitchen1_1/Stuff/"
K2 = "_NormalRoot/GameUI/LevelParent/Kitchen2_2/Stuff/"
MAP1 = "_NormalRoot/MenuUI/Map/Content/Map1/Level/"
MAP2 = "_NormalRoot/MenuUI/Map/Content/Map2/Level/"
UPGRADE_CARDS = "_NormalRoot/LevelUI/Cards/Content/"  # a station's card is named with its row id
GUIDE = [
    # step, where (level number or screen), kind, next, fields. The level's first customer orders
    # the foodArr of the step current when it arrives, which a quick player may already have
    # passed: every step of a sequence that serves a dish names it.
    (1, 1, "button", 2, dict(selectTran=K1 + "10009", waitTime=10.5, describe=("顾客来了！气泡里是他想吃的东西。先点击餐盘架摆好盘子。", "A customer! The bubble shows what they want. First tap the rack to set out a plate."), fingerRotate="40;-40;0", describPos="0;190;0")),
    (2, 1, "button", 3, dict(selectTran=K1 + "10010", describe=("点击包子生坯，放进蒸笼蒸。", "Tap the bun dough to steam a bun."), fingerRotate="40;-40;0", describPos="0;190;0", closeUI=True, openCOndition=1, foodArr="9001")),
    (3, 1, "ripe", 4, dict(selectTran=K1 + "10003", describe=("包子蒸好了，点击把它放到餐盘上。", "The bun is ready: tap it onto the plate."), fingerRotate="-42;-27;0", describPos="0;190;0")),
    (4, 1, "button", 5, dict(selectTran=K1 + "10002", describe=("点击餐盘，把包子端给顾客。", "Tap the plate to serve the bun."), fingerRotate="-42;-27;0", describPos="0;190;0")),
    (5, 1, "text", 0, dict(selectTran="_NormalRoot/GameUI/Top", describe=("赚够目标金币就能过关！", "Earn the target coins to win!"), record="win", fingerRotate="-242;768;0")),
    (6, "MenuUI", "button", 0, dict(selectTran=MAP1 + "1/Level", uiCondition=5, levelCondition="1;1", describe=("去下一关看看吧。", "On to the next level."), fingerRotate="30;-30;0", record="done")),
    (7, "LevelInfoUI", "button", 0, dict(selectTran="_PopupRoot/LevelInfoUI/Window/StartBtn", uiCondition=6, describe=("点击开始营业。", "Tap Start to play the level."), fingerRotate="30;-30;0", describPos="0;150;0", record="done")),
    (8, 2, "combo", 0, dict(selectTran=K1 + "10010", waitTime=6.0, describe=("连续快速上菜可以获得连击奖励！", "Serve quickly in a row for a combo bonus!"), record="win", fingerRotate="40;-40;0", describPos="0;190;0")),
    (9, 3, "text", 0, dict(selectTran="_NormalRoot/GameUI/NPCFoodGroup", waitTime=3.0, describe=("顾客的耐心有限，别让他们等太久。", "Customers won't wait forever."), record="win")),
    (10, 4, "text", 11, dict(selectTran=K1 + "10011", waitTime=3.0, describe=("新设备！豆浆机会自动倒满豆浆杯。", "New machine! It fills the soy milk cups by itself."), fingerRotate="418;-692;0", describPos="0;190;0", foodArr="9002")),
    (11, 4, "ripe", 0, dict(selectTran=K1 + "10004", describe=("豆浆好了，点击端给顾客。", "Soy milk ready: tap to serve."), fingerRotate="40;-40;0", describPos="0;190;0", foodArr="9002", record="win")),
    (12, "MenuUI", "button", 0, dict(selectTran="_NormalRoot/MenuUI/Bottom/LevelUpBtn", uiCondition=11, levelCondition="1;4", describe=("用金币升级设备，赚得更多。", "Upgrade your stations with coins to earn more."), fingerRotate="8;-27;0", record="done")),
    (13, "LevelUp", "button", 0, dict(selectTran=UPGRADE_CARDS + "10003", clickBtn="LvBtn", uiCondition=12, levelCondition="1", describe=("升级蒸笼，包子更值钱。", "Upgrade the steamer: buns earn more."), fingerRotate="40;-195;0", record="done")),
    (14, 6, "text", 0, dict(selectTran=K1 + "10003", waitTime=4.0, describe=("蒸好的包子放太久会糊掉哦！", "Buns left too long will burn!"), foodStick=True, record="win", fingerRotate="-212;-502;0", describPos="0;190;0")),
    # the egg needs a plate, and the mask keeps the rack out of reach: the step sets one out
    (15, 8, "button", 16, dict(selectTran=K1 + "10005", describe=("点击茶叶蛋锅，把蛋放到餐盘上。", "Tap the tea egg pot to put an egg on a plate."), fingerRotate="40;-40;0", describPos="0;190;0", foodArr="9003", stuffArr="10002;1;0")),
    (16, 8, "button", 0, dict(selectTran=K1 + "10002", describe=("点击餐盘上菜。", "Tap the plate to serve."), fingerRotate="-42;-27;0", describPos="0;190;0", foodArr="9003", record="win")),
    (17, 10, "ripe", 0, dict(selectTran=K1 + "10003", waitTime=8.0, describe=("双击糊掉的食物可以扔掉。", "Double-tap burnt food to throw it away."), foodStick=True, record="win", fingerRotate="-42;-27;0", describPos="0;190;0")),
    (18, "MenuUI", "text", 0, dict(selectTran="_NormalRoot/MenuUI/Top/StarBox", uiCondition=17, levelCondition="1;10", describe=("收集星星可以打开宝箱。", "Collect stars to open the boxes."), record="done", fingerRotate="-142;538;0")),
    (19, "MenuUI", "text", 0, dict(selectTran=MAP1 + "10/SectionOpen", uiCondition=18, levelCondition="1;10", describe=("用金钥匙解锁新的街区。", "Golden keys open the next street."), record="done", fingerRotate="188;238;0")),
    (20, 12, "text", 0, dict(selectTran="_NormalRoot/GameUI/NPCFoodGroup", waitTime=3.0, describe=("有的顾客一次要好几样。", "Some customers order several things."), record="win")),
    (21, "LevelInfoUI", "button", 0, dict(selectTran="_PopupRoot/LevelInfoUI/Window/SkillGroup/2000", uiCondition=20, levelCondition="1;12", describe=("开局前可以选择道具帮忙。", "Pick a booster before you start."), fingerRotate="30;-30;0", record="done")),
    (22, 15, "text", 0, dict(selectTran="_NormalRoot/GameUI/Top/Time", waitTime=2.0, describe=("这一关有时间限制！", "This level is against the clock!"), record="win", fingerRotate="0;-60;0")),
    (23, 18, "button", 0, dict(selectTran=K1 + "10006", describe=("加一勺糖，就是甜豆浆。", "Add sugar for sweet soy milk."), fingerRotate="40;-40;0", foodArr="9005", record="win")),
    (24, "MenuUI", "button", 0, dict(selectTran="_NormalRoot/MenuUI/Left/TaskBtn", uiCondition=23, levelCondition="1;18", describe=("每天完成任务领奖励。", "Finish daily tasks for rewards."), fingerRotate="30;30;0", record="done")),
    (25, 21, "text", 0, dict(selectTran="_NormalRoot/GameUI/Top/Target", waitTime=2.0, describe=("这一关要收集顾客的点赞。", "This level wants likes from happy customers."), record="win", fingerRotate="0;-60;0")),
    (26, 25, "text", 0, dict(selectTran="_NormalRoot/GameUI/Top/LoseCondition", waitTime=2.0, describe=("注意失败条件！", "Mind the lose condition!"), record="win", fingerRotate="0;-60;0")),
    (27, 26, "button", 0, dict(selectTran=K1 + "10012", describe=("新设备：油锅！点击油条面坯下锅，炸出金黄的油条。", "New: the fryer! Tap the dough strips to fry golden dough sticks."), fingerRotate="40;-40;0", foodArr="9006", foodStick=True, record="win")),
    (28, 30, "text", 0, dict(selectTran="_NormalRoot/GameUI/Top/Target", waitTime=2.0, describe=("这一关要完成足够的订单。", "This level counts finished orders."), record="win", fingerRotate="0;-60;0")),
    (29, 35, "text", 0, dict(selectTran="_NormalRoot/GameUI/NPCFoodGroup", waitTime=4.0, describe=("生气的顾客太多就会失败。", "Too many angry customers and the level is lost."), record="win")),
    (30, 44, "button", 0, dict(selectTran=K1 + "10008", describe=("撒上葱花，葱香油条！", "Scallions on top: scallion dough sticks!"), fingerRotate="40;-40;0", foodArr="9007", record="win")),
    (31, "MenuUI", "button", 0, dict(selectTran=MAP1 + "69/Level", uiCondition=30, levelCondition="1;45", describe=("无尽挑战开放了！看看你能坚持多久。", "The endless challenge is open!"), fingerRotate="30;-30;0", record="done")),
    # idle restaurant: basics (from the map once level 10 is passed), train, contest
    (32, "idle", "button", 33, dict(selectTran="_NormalRoot/MenuUI/Right/AutoBtn", describe=("美食街开张了！去看看吧。", "The food street is open! Take a look."), fingerRotate="3;-77;0", describPos="0;-510;0")),
    (33, "idle", "text", 34, dict(selectTran="_NormalRoot/AutoModeUI/Builds/23001", describe=("店铺会自动赚钱。", "Shops earn money by themselves."), fingerRotate="-366;12;0", describPos="0;-400;0")),
    (34, "idle", "button", 0, dict(selectTran="_NormalRoot/AutoModeUI/Builds/23001/LevelBtn", describe=("升级店铺，收益更多。", "Upgrade a shop for more income."), fingerRotate="30;-30;0")),
    (39, "idle", "button", 40, dict(selectTran="_NormalRoot/AutoModeUI/Train", describe=("小火车来了！", "The little train is here!"), fingerRotate="30;-30;0")),
    (40, "idle", "text", 0, dict(selectTran="_NormalRoot/AutoModeUI/Train/Info", describe=("升级火车，全街收益都增加。", "Upgrade the train: the whole street earns more."), fingerRotate="0;-60;0")),
    (43, "idle", "button", 44, dict(selectTran="_NormalRoot/AutoModeUI/RankBtn", describe=("报名美食街比赛！", "Join the food street contest!"), fingerRotate="30;-30;0")),
    (44, "idle", "text", 0, dict(selectTran="_PopupRoot/AutoRankWindows/List", describe=("收益越高，排名越高。", "The more you earn, the higher you rank."), fingerRotate="0;-60;0")),
    # Chengdu
    (46, "MenuUI", "text", 0, dict(selectTran="_NormalRoot/MenuUI/Top/ChapterName", uiCondition=31, levelCondition="2;0", describe=("欢迎来到成都！", "Welcome to Chengdu!"), record="done", fingerRotate="0;-60;0")),
    (47, 71, "button", 0, dict(selectTran=K2 + "10028", describe=("点击面条，下锅煮面。", "Tap the noodles to cook them in the pot."), fingerRotate="40;-40;0", foodArr="9020", record="win")),
    (48, 75, "text", 0, dict(selectTran=K2 + "10023", waitTime=3.0, describe=("点击铜茶壶烧水，水开了会自动倒满盖碗。", "Tap the kettle: the boiled water fills the teacups by itself."), record="win", fingerRotate="40;-40;0")),
    (49, 90, "button", 0, dict(selectTran=K2 + "10029", describe=("点击生抄手下锅，抄手锅一次能煮好几份。", "Tap the raw wontons: the pot cooks several at once."), fingerRotate="40;-40;0", foodArr="9023", record="win")),
    (50, "MenuUI", "button", 0, dict(selectTran=MAP2 + "59/Level", uiCondition=49, levelCondition="2;110", describe=("成都的无尽挑战开放了！", "Chengdu's endless challenge is open!"), fingerRotate="30;-30;0", record="done")),
]

# The tutorial window's own texts: the count-down of a text step ({0} counts 2, 1, 0 while the
# step is read, before a tap is taken) and the line that asks for the tap once it has run.
GUIDE_SCREEN_TEXTS = [
    ("clickContinue", "请先阅读……{0}", "Read this first… {0}"),
    ("clickbackContinue", "点击任意位置继续", "Tap anywhere to go on"),
]

# Screen hints, shown at the end of a screen sequence (UDataOptionalGuide).
HINTS = [
    # step, path, station, tab, finger
    (1, UPGRADE_CARDS + "10003/LvBtn", 10003, 1, "40;-70;0"),
    (2, UPGRADE_CARDS + "10004/LvBtn", 10004, 2, "40;-70;0"),
    (3, UPGRADE_CARDS + "10021/LvBtn", 10021, 1, "40;-70;0"),
]

# Story pages (the story is switched off; the pages are kept for it).
STORY = [
    # storyId, icon, zh, en, picture on the left, last page records
    (1, "story_chef", "我叫小厨，梦想开一家全国连锁的早餐铺！", "I'm Chef Xiao, and I dream of breakfast shops all over China!", True),
    (1, "story_granny", "先在上海把包子做好吧，孩子。", "Start by making good buns in Shanghai, dear.", False),
    (2, "story_chef", "成都的面馆，我来啦！", "Chengdu noodle house, here I come!", True),
]

# ---------------------------------------------------------------------------------------------
# Shop (ids 5000-5999): id, title zh, en, tab, goods, count, price in $, badge.
SHOP = [
    (5001, ("一小袋钻石 ×60", "60 diamonds"), 1, "1", 60, 0.99, 0),
    (5002, ("一袋钻石 ×330", "Bag of 330 diamonds"), 1, "1", 330, 4.99, 1),
    (5003, ("一箱钻石 ×700", "Chest of 700 diamonds"), 1, "1", 700, 9.99, 2),
    (5004, ("一车钻石 ×1500", "Cart of 1500 diamonds"), 1, "1", 1500, 19.99, 0),
    (5101, ("更多顾客", "More customers"), 2, "107", 1, 0.99, 0),
    (5102, ("更多时间", "More time"), 2, "108", 1, 0.99, 0),
    (5103, ("更多机会", "Another chance"), 2, "109", 1, 0.99, 0),
    (5104, ("快速完成 ×3", "Quick finish ×3"), 2, "150", 3, 1.99, 0),
    (5105, ("时光冰冻 ×3", "Time freeze ×3"), 2, "151", 3, 1.99, 0),
    (5106, ("超级不糊锅 ×3", "Non-stick pot ×3"), 2, "152", 3, 1.99, 1),
    (5107, ("双倍金币 ×3", "Double coins ×3"), 2, "153", 3, 1.99, 0),
    (5201, ("5点体力", "5 energy"), 3, "3", 5, 0.99, 0),
    (5202, ("两小时无限体力", "Two hours of unlimited energy"), 3, "8", 120, 2.99, 1),
    (5203, ("永久无限体力", "Unlimited energy forever"), 3, "9", 1, 9.99, 2),
    (5301, ("免广告会员", "No-ads membership"), 1, "10", 1, 4.99, 0),
]

# Daily tasks (ids 19001..): kind, count, swap price, reward, title zh/en, text zh/en ({0}: count).
TASKS = [
    (1, 500, 5, 100, ("赚金币", "Earn coins"), ("累计赚取{0}金币", "Earn {0} coins")),
    (2, 30, 5, 100, ("收集点赞", "Collect likes"), ("收集{0}个点赞", "Collect {0} likes")),
    (3, 20, 5, 100, ("完成订单", "Finish orders"), ("完成{0}个订单", "Finish {0} orders")),
    (4, 1, 5, 80, ("双倍金币", "Double coins"), ("使用{0}次双倍金币", "Use double coins {0} time(s)")),
    (5, 1, 5, 80, ("快速完成", "Quick finish"), ("使用{0}次快速完成", "Use quick finish {0} time(s)")),
    (6, 1, 5, 80, ("不糊锅", "Non-stick"), ("使用{0}次超级不糊锅", "Use the non-stick pot {0} time(s)")),
    (7, 1, 5, 80, ("时光冰冻", "Time freeze"), ("使用{0}次时光冰冻", "Use time freeze {0} time(s)")),
    (8, 5, 5, 120, ("挑战关卡", "Play levels"), ("通关{0}次", "Win {0} levels")),
    (9, 2, 5, 100, ("升级设备", "Upgrade"), ("升级设备{0}次", "Upgrade stations {0} times")),
]

# Gift offers (ids 20001-20010): purchases allowed (0: always), $ price, title zh/en, video.
GIFTS = [
    (20001, 1, 4.99, ("厨师大礼包", "Chef's bundle"), False),
    (20002, 1, 2.99, ("香辣大礼包", "Spicy bundle"), False),
    (20003, 1, 1.99, ("美味大礼包", "Tasty bundle"), False),
    (20004, 3, 0.99, ("优惠钻石礼包", "Diamond deal"), False),
    (20005, 3, 9.99, ("丰厚钻石礼包", "Diamond hoard"), False),
    (20006, 0, 0.0, ("视频钻石礼包", "Video diamonds"), True),
    (20007, 0, 0.0, ("视频金币礼包", "Video coins"), True),
    (20008, 3, 1.99, ("金币大礼包", "Coin bundle"), False),
    (20009, 0, 0.0, ("视频道具礼包", "Video boosters"), True),
    (20010, 1, 0.0, ("视频厨师礼包", "Video chef bundle"), True),
]

# Texts of the energy, shop, gift offer and daily task windows and their item widgets.
ECONOMY_WINDOW_TEXTS = [
    ("buypowerui_power", "体力不够啦！花钻石立刻补满，或者看视频领1点体力（每天3次）。",
     "Out of energy? Fill the bar with diamonds, or watch a video for one point (three a day)."),
    ("buypowerui_refill", "补满体力", "Fill the bar"),
    ("buypowerui_video", "免费1点", "One free point"),
    ("levelUpLock", "通过第{0}关后可以领取", "Pass level {0} to claim it"),
    ("levelgift_des", "30分钟无限体力", "30 minutes of unlimited energy"),
    ("levelgift_progress", "关卡进度：{0}/{1}", "Levels passed: {0}/{1}"),
    ("shopIcon_own", "拥有：{0}", "Owned: {0}"),
    ("shopicon_diamond", "{0}钻石", "{0} diamonds"),
    ("shopicon_coin", "{0}金币", "{0} coins"),
    ("NoADSStr", "已拥有", "Owned"),
    ("shop_tag_hot", "热卖", "Hot"),
    ("shop_tag_value", "超值", "Best value"),
    ("itemcost_title", "道具", "Item"),
    ("timegift_tip_20006", "看视频领50钻石", "Watch a video for 50 diamonds"),
    ("timegift_tip_20007", "看视频领一袋金币", "Watch a video for a bag of coins"),
    ("timegift_tip_20009", "看视频领道具和150金币", "Watch a video for a booster and 150 coins"),
    ("timegift_tip_20010", "看3次视频领取大礼包", "Watch 3 videos for the whole bundle"),
    ("taskaleadyend", "今日任务已结束", "Today's tasks are over"),
    ("getaward", "领取宝箱", "Open the box"),
    ("dailytask_left", "距离结束", "Ends in"),
    ("dailytask_swap", "换一个", "Swap"),
    ("dailytask_box", "完成2个任务打开宝箱", "Finish 2 tasks to open the box"),
]

# ---------------------------------------------------------------------------------------------
# What everything costs (CFG/UDatapayConfig.json). Real-money products are charge points; the
# boot scene's charge-point table (Scenes/Boot.json, U3DPayConfig) lists the same ids at the same
# prices with their store product names.
# Charge points: id, $ price, description.
CHARGES = [
    (1, 0.99, "一小袋钻石"), (2, 4.99, "一袋钻石"), (3, 9.99, "一箱钻石"), (4, 19.99, "一车钻石"),
    (5, 1.99, "道具礼包"), (6, 2.99, "两小时无限体力"), (7, 4.99, "免广告会员"), (8, 0.99, "小额商品"),
    (9, 4.99, "厨师大礼包"), (10, 1.99, "美味大礼包"), (11, 2.99, "香辣大礼包"), (12, 0.99, "优惠钻石礼包"),
    (13, 9.99, "丰厚钻石礼包"), (14, 9.99, "永久无限体力"),
]
# The charge point of each shop row (its goods and count are the reward).
SHOP_CHARGES = {5001: 1, 5002: 2, 5003: 3, 5004: 4, 5101: 8, 5102: 8, 5103: 8, 5104: 5, 5105: 5,
                5106: 5, 5107: 5, 5201: 8, 5202: 6, 5203: 14, 5301: 7}
# Gift packs bought for money: charge point and rewards (item, count).
GIFT_PACKS = {
    20001: (9, [(1, 200), (150, 2), (151, 2), (152, 2), (153, 2)]),
    20002: (11, [(1, 100), (107, 2), (108, 2), (109, 2)]),
    20003: (10, [(1, 50), (150, 1), (153, 1)]),
    20004: (12, [(1, 120)]),
    20005: (13, [(1, 1400)]),
    20008: (5, [(2, 5000)]),
}
# Coins and diamonds bought for money when a price cannot be paid: count, charge point.
COIN_TOPUPS = [(500, 8), (3000, 5), (10000, 6)]
DIAMOND_TOPUPS = [(60, 1), (330, 2), (700, 3), (1500, 4)]
# Energy (item 3) for diamonds in the energy window: count granted, diamonds.
ENERGY_FOR_DIAMONDS = (5, 200)
# Revive and pre-level items (the stage rows' items) for diamonds.
STAGE_ITEM_DIAMONDS = 50
# Station upgrades: coins for level 2, and the growth per further level.
STATION_UPGRADE = (60, 1.7)

# ---------------------------------------------------------------------------------------------
# The idle restaurant street.
IDLE_BUILDINGS = [
    # id, key, zh, en, opens at, first income upgrade, growth, income/s, time upgrade, growth, seconds, time cut,
    # achievements level_kind_value (kind 1 this shop's income x value, 2 every shop's income x value,
    # 3 this shop's upgrades value cheaper)
    (23001, "bunshop", "包子铺", "Bun shop", 10, 50, 1.15, 1.0, 100, 1.6, 10, 0.05, "10_1_2;25_1_2;50_2_2;75_3_0.1;100_1_2;150_2_2"),
    (23002, "noodleshop", "面馆", "Noodle shop", 15, 300, 1.16, 4.0, 500, 1.6, 20, 0.05, "10_1_2;25_3_0.1;50_2_2;75_1_2;100_1_2;150_2_2"),
    (23003, "teahouse", "茶馆", "Tea house", 25, 2000, 1.17, 15.0, 3000, 1.7, 30, 0.05, "10_1_2;25_1_2;50_2_2;75_3_0.1;100_1_3;150_2_2"),
    (23004, "hotpot", "火锅店", "Hotpot restaurant", 40, 15000, 1.18, 60.0, 20000, 1.7, 45, 0.04, "10_1_2;25_3_0.15;50_2_2;75_1_2;100_1_2;150_2_2"),
    (23005, "dessert", "甜品店", "Dessert shop", 60, 120000, 1.19, 240.0, 150000, 1.8, 60, 0.04, "10_1_2;25_1_3;50_2_2;75_3_0.1;100_1_2;150_2_2"),
    (23006, "dumpling", "饺子馆", "Dumpling house", 85, 1000000, 1.2, 1000.0, 1200000, 1.8, 90, 0.03, "10_1_2;25_3_0.2;50_2_2;75_1_2;100_1_3;150_2_2"),
]
IDLE_BOOSTS = [
    # id, building (position + 1, 0 all), kind (1 income multiple, other cost factor), value
    (24001, 1, 1, 2.0), (24002, 2, 1, 2.0), (24003, 0, 1, 1.5),
    (24004, 3, 1, 2.0), (24005, 1, 2, 0.8), (24006, 0, 1, 2.0),
]
IDLE_DECOR = [
    # id (the decor item ids 25001, 25002), key, zh, en, income multiple granted by each of the ten
    # levels, cost of each level (mantissa;exponent)
    (25001, "road", "马路", "Road", "2_2_2_2_2_2_2_2_2_2", "1;3_5;3_2;4_5;4_1;5_3;5_1;6_3;6_1;7_3;7"),
    (25002, "train", "火车", "Train", "2_2_2_2_2_2_2_2_2_2", "5;3_2;4_1;5_5;5_2;6_6;6_2;7_6;7_2;8_6;8"),
]
# Texts of the idle screen and its windows. The shops' and the decor's names ("auto_" + key) come
# from the rows above.
IDLE_SCREEN_TEXTS = [
    ("SecondBenefit", "每秒收益 {0}", "{0} per second"),
    ("AutoLevelTip1", "第{0}级奖励", "Reward at Lv{0}"),
    ("AutoLevelTip2", "收集时间-{0}秒", "Collect time -{0} s"),
    ("AutoBuff", "{0}收益x{1}", "{0} Income x{1}"),
    ("AutoBuffAllBenefit", "全街收益x{0}", "All shops x{0}"),
    ("AutoBuffLevelCost", "{0}升级费用-{1}", "{0} Upgrades -{1}"),
    ("Upgrade", "升级", "Upgrade"),
    ("DeLockUI_unlock", "解锁", "Unlock"),
    ("AutoSpeedHint1", "看一段视频，立即获得1小时的收益！", "Watch a video and get one hour of income now!"),
    ("AutoSpeedHint2", "冷却中，可以用钻石跳过等待", "Cooling down: skip the wait with diamonds"),
    ("AutoSpeedHint3", "每3小时可以领取一次", "Once every 3 hours"),
    ("levelUpTip", "钻石不足", "Not enough diamonds"),
    ("autohour_btn", "1小时收益", "1 hour"),
    ("autodouble_btn", "双倍收益", "Double"),
    ("autodecor_btn", "装扮街道", "Decor"),
    ("autohour_title", "1小时收益", "One hour of income"),
    ("autohour_get", "免费领取", "Get it free"),
    ("autohour_skip", "跳过", "Skip"),
    ("autodouble_title", "双倍收益", "Double income"),
    ("autodouble_desc", "看一段视频，全街收益翻倍3小时！/n翻倍期间再看一次，再加3小时。",
     "Watch a video: every shop earns double for 3 hours!/nWatch again meanwhile for 3 more hours."),
    ("autodouble_get", "看视频", "Watch"),
    ("autooffline_title", "离线收益", "While you were away"),
    ("autooffline_desc", "你不在的时候，店铺赚了：", "Your shops earned:"),
    ("autooffline_double", "双倍领取", "Double it"),
    ("autodecor_title", "装扮街道", "Street decor"),
    ("autolevel_milestones", "收益里程碑", "Income milestones"),
]
BASE_CONFIG = {
    "id": 26001, "autoRewardStr": "1_100,25_5000|1_60,25_3000|1_30,25_1000|1_10,25_500",
    "baseBuffCost": 1000, "buffCostC": 3.0,
}

# ---------------------------------------------------------------------------------------------
# Sounds (ids from 30001): groups, then props (name, group, set, file, loop, priority, volume).
SOUND_GROUPS = [("Music", 1, "Sound/Music/"), ("UI", 4, "Sound/UI/"), ("FX", 8, "Sound/FX/")]
SOUNDS = [
    ("菜单背景音乐", "Music", "Menu", "menu_bgm", True, 10, 0.7),
    ("餐厅背景音乐", "Music", "Game", "kitchen_bgm", True, 10, 0.7),
    ("游戏结算", "Music", "Game", "result_bgm", True, 10, 0.7),
    ("UI弹出音效", "UI", "Menu", "ui_pop", False, 3, 1.0),
    ("点击有效", "UI", "Game", "tap_ok", False, 2, 1.0),
    ("点击无效", "UI", "Game", "tap_fail", False, 2, 1.0),
    ("点击关卡详情开始游戏按钮的音效", "UI", "Menu", "start_level", False, 3, 1.0),
    ("关卡胜利", "UI", "Game", "level_win", False, 5, 1.0),
    ("每30秒计时", "FX", "Game", "tick_30", False, 4, 1.0),
    ("倒计时结束", "FX", "Game", "time_up", False, 5, 1.0),
    ("出顾客", "FX", "Game", "customer_out", False, 2, 0.8),
    ("叮_新顾客进入看菜单动作结束后播放", "FX", "Game", "ding", False, 3, 1.0),
    ("单个订单完成", "FX", "Game", "order_item", False, 3, 1.0),
    ("订单完成", "FX", "Game", "order_done", False, 4, 1.0),
    ("煮食物_食物糊掉", "FX", "Game", "burnt", False, 4, 1.0),
    ("丢垃圾", "FX", "Game", "trash", False, 3, 1.0),
    ("倒果汁声音", "FX", "Game", "pour", False, 3, 1.0),
    ("收钱", "FX", "Game", "coins", False, 3, 1.0),
    ("食物做好", "FX", "Game", "food_ready", True, 3, 0.8),
    ("蒸包子", "FX", "Game", "steam", True, 2, 0.6),
    ("倒豆浆", "FX", "Game", "pour_soy", True, 2, 0.6),
    ("炸油条", "FX", "Game", "fry", True, 2, 0.6),
    ("煮面", "FX", "Game", "boil", True, 2, 0.6),
    ("烧水", "FX", "Game", "kettle", True, 2, 0.6),
    ("倒茶", "FX", "Game", "pour_tea", True, 2, 0.6),
    ("煮抄手", "FX", "Game", "boil_wonton", True, 2, 0.6),
    ("烤蛋糕", "FX", "Game", "bake", True, 2, 0.6),
    ("磨咖啡", "FX", "Game", "grind", True, 2, 0.6),
    ("倒咖啡", "FX", "Game", "pour_coffee", True, 2, 0.6),
    ("顾客进门", "FX", "Game", "door_bell", False, 2, 0.8),
    ("顾客吃饭", "FX", "Game", "eat", False, 2, 0.8),
    ("顾客等待_学生", "FX", "Game", "wait_student", False, 1, 0.8),
    ("顾客等待_上班族", "FX", "Game", "wait_worker", False, 1, 0.8),
    ("顾客等待_老奶奶", "FX", "Game", "wait_granny", False, 1, 0.8),
    ("顾客等待_外卖小哥", "FX", "Game", "wait_courier", False, 1, 0.8),
    ("顾客等待_游客", "FX", "Game", "wait_tourist", False, 1, 0.8),
    ("顾客等待_熊猫", "FX", "Game", "wait_panda", False, 1, 0.8),
    ("顾客等待_美食家", "FX", "Game", "wait_critic", False, 1, 0.8),
    ("引导提示", "FX", "Game", "guide", False, 6, 1.0),
    ("按钮点击音效", "UI", "Menu", "button_click", False, 2, 1.0),
    # the result screen: the stars won
    ("获得0星", "UI", "Game", "star_0", False, 4, 1.0),
    ("获得1星", "UI", "Game", "star_1", False, 4, 1.0),
    ("获得2星", "UI", "Game", "star_2", False, 4, 1.0),
    ("获得3星", "UI", "Game", "star_3", False, 4, 1.0),
]

# ---------------------------------------------------------------------------------------------
# Nicknames of the other players on the idle contest board ("data/name/Name", one a line).
NAMES = """
包子大王 豆浆西施 馒头妈妈 鸡蛋饼 油条侠 小笼包 煎饼果子 早起的鸟儿 吃货一号 面条君 火锅侠客 麻辣小龙虾
抄手哥哥 冰粉妹妹 糖葫芦 桂花糕 芝麻汤圆 红烧肉 蛋炒饭 小馄饨 葱油饼 锅贴王
生煎包 肉夹馍 凉皮姐 羊肉泡馍 胡辣汤 热干面 豆皮 糯米鸡 虾饺皇 叉烧包
奶茶控 咖啡猫 甜甜圈 蛋挞 菠萝包 双皮奶 杨枝甘露 芒果班戟 榴莲酥 椰子鸡
""".split() + ["Dumpling Dan", "Noodle Nina", "Bao Boss", "Wok Star", "Tofu Tom",
               "Chilli Chen", "Sesame Sue", "Mochi Max", "Tea Time", "Lemon Li",
               "Spring Roll", "Hotpot Hank", "Bubble Tea Bo", "Congee Kim"]
