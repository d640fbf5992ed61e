/*
 * Supplies invented player names from five constant tables, one per language. There are two ways
 * in: ALL_LISTS and GetList hand out whole tables with their language codes, from which
 * FakeUserData draws its identities, while GetRandom makes a name directly, mostly an English one
 * and now and then a numbered "Player" name. The lists are views of the arrays and copy nothing;
 * only the drawing functions build strings. Draws go through the shared engine::Random, so the
 * order and number of calls matter for replaying a seed.
 */
#include "game/data/FakeUserNicks.h"

#include <iterator>

#include "engine/math/Random.h"

namespace game {

namespace {

// The tables live in code rather than in an asset: they are fixed, never localised or tuned, and
// being constant data they exist before any static initialiser runs and cannot fail to load.

constexpr std::string_view RU_NAMES[] = {
    "Безумный Ангел", "хлебушек", "Гогль-могль", "Огурчик", "Тихий Волк",
    "Котлетка", "Пельмешек", "Шустрый Ёж", "Злой Бобёр", "Ватрушка",
    "Снегирь", "Барсик", "Колобок", "Пирожок", "Сырник",
    "Лютый Заяц", "Мурзик", "Ночной Филин", "Весёлый Карась", "Бублик",
    "Кексик", "Грозный Тапок", "Ленивец", "Пончик", "Кабачок",
    "Морковка", "Редиска", "Шпротина", "Сухарик", "Батон",
    "Крошка Енот", "Бешеный Хомяк", "Дикий Кот", "Рыжий Лис", "Серый Волк",
    "Белый Медведь", "Печенька", "Зефирка", "Ириска", "Карамелька",
    "Тучка", "Молния", "Ураган", "Метель", "Вьюга",
    "Шторм", "Сова", "Пингвинчик", "Тюлень", "Моржик",
    "Дедуля", "Бабуля", "Чемпион", "Непобедимый", "Снайпер",
    "Викинг", "Самурай", "Ниндзя", "Пират", "Капитан",
    "Профессор", "Доктор Кот", "Малыш", "Братишка", "Кузнечик",
    "Жук-носорог", "Комарик", "Светлячок", "Одуванчик", "Ромашка",
    "Кактус", "Тыковка", "Арбузик", "Вишенка", "Клубничка",
    "Лимончик", "Мандаринка", "Картошка", "Укропчик", "Борщ",
    "пушистик", "мистер_кот", "тапочек", "Блинчик", "Оладушек",
    "Быстрый Лось", "Хитрый Жук", "Смелый Кролик", "Стальной Ёрш", "Летучий Ёжик",
};

// Listed under "uk", the language code for Ukrainian, not a country. This is the shortest table,
// yet FakeUserData picks languages evenly, so with 10 % shared by 22 names one of these turns up
// more often (about 0.45 %) than a single English name (60 % over 313, about 0.19 %).
constexpr std::string_view UK_NAMES[] = {
    "Олександр", "Андрій", "Тарас", "Богдан", "Дмитро", "Микола", "Василь", "Юрій",
    "Олег", "Іван", "Петро", "Сергій", "Ярослав", "Остап", "Оксана", "Олена",
    "Наталія", "Ірина", "Тетяна", "Галина", "Катерина", "Софія",
};

// Serves two draws: FakeUserData takes it for most identities, and GetRandom uses no other table.
// The groups below are only for reading; a draw is one index over the whole array, so a group's
// share is its share of the entries. Backslashes need escaping: "\\o/" is shown as \o/. Adding,
// removing or moving an entry changes which name a given seed yields.
constexpr std::string_view EN_NAMES[] = {
    // Two words.
    "Fun Orange", "Fast Eagle", "Silent Fox", "Lazy Panda", "Brave Otter",
    "Angry Potato", "Happy Turtle", "Crazy Llama", "Sleepy Koala", "Tiny Dragon",
    "Red Falcon", "Blue Shark", "Green Mamba", "Iron Badger", "Lucky Clover",
    "Wild Stallion", "Dark Raven", "Swift Arrow", "Frosty Penguin", "Hungry Walrus",
    "Mighty Acorn", "Jolly Pickle", "Grumpy Owl", "Cosmic Taco", "Spicy Noodle",
    "Salty Pretzel", "Sneaky Ninja", "Rusty Robot", "Fluffy Cloud", "Shiny Pebble",
    "Bouncy Ball", "Dizzy Duck", "Funky Banana", "Cool Cucumber", "Purple Rhino",
    "Bold Beaver", "Clever Crow", "Jumpy Frog", "Quiet Thunder", "Little Bear",
    "Big Moose", "Loud Parrot", "Wise Tortoise", "Proud Peacock", "Lone Wolf",
    "Night Owl", "Cheeky Monkey", "Hot Pepper", "Sour Lemon", "Bitter Melon",
    "Crispy Bacon", "Mellow Mango", "Electric Eel", "Atomic Hamster", "Turbo Snail",
    "Rocket Gopher", "Laser Kitten", "Magic Muffin", "Sergeant Sprout", "Major Pudding",
    "Sir Waddles", "Lady Pancake", "Baron Biscuit", "Duke Dumpling", "King Kebab",
    "Queen Bean", "Prince Parsnip", "Count Crumble", "Doctor Donut", "Professor Prune",
    "Mister Mittens", "Miss Meringue", "Happy Hedgehog", "Stormy Sky", "Misty Meadow",
    "Frozen Flame", "Burning Ice", "Hidden Lynx", "Flying Fish", "Running Rabbit",
    "Dancing Bear", "Jumping Jelly", "Roaring Lion", "Howling Coyote", "Buzzing Bee",
    "Crawling Crab", "Rolling Barrel", "Falling Star", "Rising Tide", "Shooting Comet",
    "Wandering Yak", "Silver Fang", "Copper Kettle", "Brass Beetle", "Steel Sparrow",
    "Stone Golem", "Velvet Paw", "Glass Cannon", "Thunder Bunny", "Bubble Bobcat",
    "Noodle Knight", "Waffle Wizard", "Pancake Pirate", "Taco Titan", "Nacho Ninja",
    "Bacon Bandit", "Pizza Prince", "Burger Boss",
    // One word.
    "Punisher", "Cobra", "Viper", "Phantom", "Ghost",
    "Shadow", "Blaze", "Thunder", "Nova", "Comet",
    "Rocket", "Turbo", "Nitro", "Dynamo", "Ranger",
    "Hunter", "Sniper", "Bandit", "Outlaw", "Rebel",
    "Rogue", "Wizard", "Titan", "Legend", "Champion",
    "Ace", "Jester", "Pixel", "Glitch", "Byte",
    "Vortex", "Zephyr", "Falcon", "Hawk", "Wolf",
    "Tiger", "Panther", "Lynx", "Jaguar", "Raptor",
    "Mammoth", "Phoenix", "Griffin", "Yeti", "Goblin",
    "Pumpkin", "Muffin", "Cookie", "Waffle", "Pancake",
    "Nugget", "Biscuit", "Peanut", "Noodle", "Dumpling",
    "Meatball", "Taco", "Burrito", "Nacho", "Popcorn",
    "Cupcake", "Donut", "Bagel", "Sprinkles", "Gadget",
    "Zigzag", "Kaboom", "Dynamite", "Firecracker", "Sparky",
    "Detonator", "Zap", "Jinx", "Havoc", "Mayhem",
    "Tornado", "Cyclone", "Avalanche", "Glacier", "Volcano",
    "Quasar", "Nebula", "Meteor", "Eclipse", "Zenith",
    // Screen names.
    "bomb_dodger", "fuse_runner", "tick_tock", "kaboom_kid", "hot_potato",
    "boom_boom_42", "zigzag_77", "ninja_cat_2k", "dr_pickle", "lady_luck",
    "big_mike_88", "jumpy_jack", "lucky_lucy", "silly_sam", "alex2009",
    "mike_t", "sara.k", "JohnnyB", "Kate_99", "Maxi",
    "Lena_Star", "xXShadowXx", "xX_Sniper_Xx", "pro_gamer_01", "the_real_dave",
    "lil_pumpkin", "mr_fluffy", "sir_jumps_a_lot", "NotABot", "TotallyHuman",
    "justchilling", "lol_no", "gg_wp", "afk_again", "brb_snack",
    "ping_999", "noscope_ned", "headshot_hank", "rush_rush", "loot_lover",
    "speedy_g", "queen_of_cats", "king_of_nothing", "dino_rawr", "unicorn_dust",
    "rainbow_rex", "moon_hopper", "sun_chaser", "cloud_surfer", "wave_rider",
    "fire_ferret", "night_runner", "DJ_Sparkles", "MC_Muffin", "Lil_Bomb",
    "BigBoom", "SuperSam", "MegaMia", "UltraUlf", "HyperHugo",
    "TurboTom", "NitroNina", "PixelPete", "RetroRick", "CyberCindy",
    "NeonNora", "LaserLeo", "GamerGrace", "zoe_x", "liam.j",
    "emma_w", "noah77", "olivia_b", "max_volume", "jack_o_lantern",
    "sam_the_ram", "anna_banana", "eddie_noodles", "katie_kat", "benny_bun",
    "milo_moo", "ruby_red", "finn_fin", "coco_loco", "lulu_lime",
    "bobby_blitz", "ollie_oops", "penny_pop", "ziggy_zag", "hank_tank",
    "rex_wrecks", "vic_tory", "chad_the_chill",
    // Faces.
    "<=^_^=>", "(^_^)", "^_^", "o_O", "x_x",
    "(>_<)", "-_-", "(*_*)", "T_T", "=^.^=",
    "^o^", "(o.o)", "\\o/", ":3", "8-)",
    "xD", "(-.-)Zzz",
    // Beyond plain ASCII.
    "Señor Bomba", "Björn", "Zoë", "Crème Brûlée", "Mañana",
    "Olé Olé", "Jürgen", "Łukasz", "Çağan", "Søren",
};

// In UTF-8 each of these characters takes three bytes, so the size of a two-character name is 6.
// Anything that measures or cuts names has to reckon with characters and not with bytes.
constexpr std::string_view ZH_NAMES[] = {
    "萌宝", "乐乐", "喜洋洋", "小胖", "大熊", "豆豆", "丁丁", "笑笑", "甜甜", "果果",
    "糖糖", "朵朵", "多多", "毛毛", "球球", "圆圆", "点点", "闹闹", "淘淘", "壮壮",
    "虎子", "小虎", "小龙", "小鱼", "小猫", "小狗", "小兔", "小鹿", "小熊猫", "小白",
    "小黑", "阿飞", "阿杰", "阿明", "阿强", "阿花", "花花", "星星", "月亮", "太阳",
    "彩虹", "云朵", "雪花", "闪电", "旋风", "飞侠", "快乐鸟", "开心果", "小可爱", "大笨象",
    "胖达", "馒头", "包子", "饺子", "汤圆", "粽子", "月饼", "年糕", "花生", "瓜子",
    "西瓜", "苹果", "橙子", "柠檬", "草莓", "葡萄", "芒果", "土豆", "番茄", "茄子",
    "南瓜", "小辣椒", "跑得快", "不怕炸", "爆米花", "小火箭", "追风少年", "逍遥子", "无敌小子", "大侠",
    "侠客", "剑客", "书生", "老王", "小李", "小张", "老刘", "铁蛋", "大壮", "小明",
    "天天", "悠悠", "安安", "平平", "宁宁", "可乐", "奶茶", "布丁", "棉花糖", "跳跳糖",
};

// These are family names, some of a single character. Two entries that look alike, 斎藤 and 斉藤, are
// different spellings and not a duplicate.
constexpr std::string_view JA_NAMES[] = {
    "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤",
    "吉田", "山田", "佐々木", "山口", "松本", "井上", "木村", "林", "斎藤", "清水",
    "山崎", "森", "池田", "橋本", "阿部", "石川", "山下", "中島", "石井", "小川",
    "前田", "岡田", "長谷川", "藤田", "後藤", "近藤", "村上", "遠藤", "青木", "坂本",
    "斉藤", "福田", "太田", "西村", "藤井", "金子", "岡本", "藤原", "中野", "三浦",
    "原田", "中川", "松田", "竹内", "小野", "田村", "中山", "和田", "石田", "森田",
    "上田", "原", "内田", "柴田", "酒井", "宮崎", "横山", "高木", "安藤", "宮本",
    "大野", "小島", "谷口", "今井", "工藤", "高田", "増田", "丸山", "杉山", "村田",
    "大塚", "新井", "小山", "平野", "藤本", "河野", "上野", "野口", "武田", "松井",
    "千葉", "岩崎", "菅原", "木下", "久保", "佐野", "野村", "松尾", "市川", "菊地",
};

// The sizes are part of the design: a name added or lost by an edit should not go unnoticed.
static_assert(std::size(RU_NAMES) == 90);
// The counts also catch a missing comma: two adjacent string literals merge into one, which still
// compiles but leaves the array one entry short.
static_assert(std::size(UK_NAMES) == 22);
// After a deliberate change to a table, its number here has to be changed with it. A trailing
// comma does not count as an entry.
static_assert(std::size(EN_NAMES) == 313);
static_assert(std::size(ZH_NAMES) == 100);
static_assert(std::size(JA_NAMES) == 100);

// Starting at 1000 keeps every suffix at four digits, so the numbered names all have the same
// length.
constexpr int DEFAULT_NUMBER_MIN = 1000;
constexpr int DEFAULT_NUMBER_END = 9999;  // exclusive: the largest suffix is 9998
// Share of GetRandom calls that give a numbered name instead of one from the English table.
constexpr float DEFAULT_NAME_CHANCE = 0.1f;

}  // namespace

// constinit makes the compiler reject an initialiser that would have to run at startup, so the
// lists can be used from other static initialisers whatever the order of the source files. Each
// list points into its array, which lives as long as the program.
constinit const FakeUserNicks::List FakeUserNicks::RU_LIST{RU_NAMES};
constinit const FakeUserNicks::List FakeUserNicks::UK_LIST{UK_NAMES};
constinit const FakeUserNicks::List FakeUserNicks::EN_LIST{EN_NAMES};
constinit const FakeUserNicks::List FakeUserNicks::ZH_LIST{ZH_NAMES};
constinit const FakeUserNicks::List FakeUserNicks::JA_LIST{JA_NAMES};

// Built from the arrays, not from the spans above, so it is constant data too.
constinit const std::array<FakeUserNicks::CountryList, 5> FakeUserNicks::ALL_LISTS{{
    {"en", List{EN_NAMES}},
    {"ru", List{RU_NAMES}},
    {"uk", List{UK_NAMES}},
    {"zh", List{ZH_NAMES}},
    {"ja", List{JA_NAMES}},
}};

// Finds a table by its language code with a linear search, which is enough for five entries. The
// comparison is exact: "en" matches, "EN" and "en-US" do not. The returned list refers to constant
// data, so a caller may keep it.
FakeUserNicks::List FakeUserNicks::GetList(std::string_view country) {
  for (const CountryList& entry : ALL_LISTS)
    if (entry.Country == country) return entry.Names;
  // An unknown code gives an empty list and not the English one, so a caller has to check for that
  // before it picks an entry.
  return {};
}

// Takes two draws from the shared generator on either path, one for the choice and one for the
// name or number. Nothing remembers earlier results, so the same name can come up again.
std::string FakeUserNicks::GetRandom() {
  // A value of 0.37 is above the chance of 0.1 and gives an English name; 0.05 falls through to a
  // numbered one. The upper bound of the integer Range is exclusive, so the table's size is the
  // right end and the last index drawn is 312.
  if (engine::Random::Value() > DEFAULT_NAME_CHANCE)
    return std::string(EN_LIST[engine::Random::Range(0, static_cast<int>(EN_LIST.size()))]);
  return GetDefaultRandom();
}

// Needs no table, and takes a single draw when called directly.
std::string FakeUserNicks::GetDefaultRandom() {
  // Yields "Player1000" up to "Player9998", which makes 8999 different names of ten characters.
  return "Player" + std::to_string(engine::Random::Range(DEFAULT_NUMBER_MIN, DEFAULT_NUMBER_END));
}

}  // namespace game
