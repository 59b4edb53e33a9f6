/*
 * Defines the game's display texts as lists with one entry per language at a fixed position, so
 * that one language index selects the matching string. Small helpers build the lists while the
 * statics are initialised: L checks the number of entries, and others join lists slot by slot into
 * labelled lines and cards. Get is the reading side and turns an index into a string, with a
 * fallback for a bad one. Initialisation runs from top to bottom, so a text that copies or joins
 * others has to stand below them.
 */
#include "localisation/all_languages.h"

#include <initializer_list>
#include <iterator>

#include "core/modules.h"

namespace zv {
namespace {

using Texts = AllLanguages::Texts;
// Sizes the lists that the helpers build. Raising the language count makes each L call with too
// few entries fail to compile, which shows where a translation has to be added.
constexpr size_t kCount = AllLanguages::kLanguageCount;

// Order of every list: en, ru, fr, de, es, pt, ar, ja, ko, zh, vi. A missing or extra entry
// would shift every later language onto the wrong text, so the count is checked at compile time.
template <size_t N>
Texts L(const std::string (&entries)[N]) {
  // Only the number of entries is checked, so two entries in swapped order still pass. A forgotten
  // comma is caught, because two neighbouring literals then merge into one and leave ten entries
  // instead of eleven.
  static_assert(N == AllLanguages::kLanguageCount, "a text needs exactly one entry per language");
  return Texts(std::begin(entries), std::end(entries));
}

// Names of heroes, boards and products read the same in every language.
Texts Untranslated(const std::string& text) { return Texts(kCount, text); }

// Reads the first kCount slots of both lists, so each must be full; the results of L, Untranslated
// and the other helpers are. Nothing is put between the two parts, so a space has to belong to one
// of them.
Texts Concat(const Texts& a, const Texts& b) {
  Texts out(kCount);
  for (size_t i = 0; i < kCount; ++i) out[i] = a[i] + b[i];
  return out;
}

// A label followed by its value, e.g. "Height: " + "145 cm".
Texts Field(const Texts& label, const Texts& value) { return Concat(label, value); }

// Cards on the hero and hoverboard pages show one fact per line.
Texts Lines(std::initializer_list<Texts> lines) {
  // Starts with an empty string per language and appends each line to all of them before moving to
  // the next line. The flag is cleared after the inner loop for that reason: cleared inside it,
  // the second language would begin with a line break. Lines A and B give A, a break and B, with
  // no break at the end.
  Texts out(kCount);
  bool first = true;
  for (const Texts& line : lines) {
    for (size_t i = 0; i < kCount; ++i) out[i] += (first ? "" : "\n") + line[i];
    first = false;
  }
  return out;
}

// The leading space is part of the unit, because Concat adds none: 75 and the English unit give 75
// cm. An entry without it would stick to the number.
const Texts kCentimetres = L({" cm", " см", " cm", " cm", " cm", " cm", " سم", " cm", " cm", " cm", " cm"});
const Texts kKilograms = L({" kg", " кг", " kg", " kg", " kg", " kg", " كغ", " kg", " kg", " kg", " kg"});
// Russian, French, German, Spanish, Portuguese and Vietnamese write 2,5 for 2.5.
constexpr bool kDecimalComma[kCount] = {false, true, true, true, true, true, false, false, false, false, true};

// Takes whole centimetres, so the digits are the same in each language and only the unit differs.
// No decimal mark has to be adapted, unlike in Kg.
Texts Cm(int value) { return Concat(Untranslated(std::to_string(value)), kCentimetres); }

// The weight comes as text so that it keeps the digits it was written with: 2.0 stays 2.0, whereas
// std::to_string would turn a floating-point value into 2.000000. The number is copied for all
// languages first, and the point is then replaced only where kDecimalComma is true. For 2.5 this
// gives 2.5 kg in English and 2,5 кг in Russian, while Arabic keeps the point. A whole number such
// as 45 passes unchanged.
Texts Kg(const std::string& value) {
  Texts number = Untranslated(value);
  for (size_t i = 0; i < kCount; ++i)
    if (kDecimalComma[i])
      for (char& c : number[i])
        if (c == '.') c = ',';
  return Concat(number, kKilograms);
}

// The separator is part of each label, since Field only joins. French puts a space before the
// colon, and Japanese and Chinese use a full-width colon with no space after it. A label typed
// without its separator would run into the value.
const Texts kName = L({"Name: ", "Имя: ", "Nom : ", "Name: ", "Nombre: ", "Nome: ", "الاسم: ", "名前：", "이름: ", "姓名：", "Tên: "});
const Texts kHeight = L({"Height: ", "Рост: ", "Taille : ", "Größe: ", "Altura: ", "Altura: ", "الطول: ", "身長：", "키: ", "身高：", "Chiều cao: "});
const Texts kWeight = L({"Weight: ", "Вес: ", "Poids : ", "Gewicht: ", "Peso: ", "Peso: ", "الوزن: ", "重さ：", "무게: ", "重量：", "Cân nặng: "});
// Body weight is kept apart from the weight of a thing because Japanese, Korean and Chinese use
// different words for them: 体重 here against 重さ in kWeight. The other eight entries are the same in
// both lists. The hero cards use this one and the hoverboards the other.
const Texts kBodyWeight = L({"Weight: ", "Вес: ", "Poids : ", "Gewicht: ", "Peso: ", "Peso: ", "الوزن: ", "体重：", "몸무게: ", "体重：", "Cân nặng: "});
const Texts kHobbies = L({"Hobbies: ", "Хобби: ", "Loisirs : ", "Hobbys: ", "Aficiones: ", "Hobbies: ", "الهوايات: ", "趣味：", "취미: ", "爱好：", "Sở thích: "});
// Kept apart from kHeight although Arabic has the same word in both lists. The other languages
// separate a board's length from a person's height, as in Chinese 长度 and 身高.
const Texts kLength = L({"Length: ", "Длина: ", "Longueur : ", "Länge: ", "Largo: ", "Comprimento: ", "الطول: ", "長さ：", "길이: ", "长度：", "Chiều dài: "});
const Texts kWidth = L({"Width: ", "Ширина: ", "Largeur : ", "Breite: ", "Ancho: ", "Largura: ", "العرض: ", "幅：", "너비: ", "宽度：", "Chiều rộng: "});
// Used as a line of its own, not through Field. The Russian and Chinese entries therefore carry
// their own label (Пол: and 性别：), while the others give just the word. Putting a gender label in
// front of this list would double it in those two languages.
const Texts kMale = L({"Male", "Пол: мужской", "Masculin", "Männlich", "Masculino", "Masculino", "ذكر", "男性", "남성", "性别：男", "Nam"});
const Texts kFemale = L({"Female", "Пол: женский", "Féminin", "Weiblich", "Femenino", "Feminino", "أنثى", "女性", "여성", "性别：女", "Nữ"});
// The age is stored as a full phrase instead of a number with a unit, because the noun can depend
// on the number: Russian has 13 лет but 21 год. Another age needs its own list, not a new number
// in front of the old noun.
const Texts kAge13 = L({"13 years old", "13 лет", "13 ans", "13 Jahre alt", "13 años", "13 anos", "13 عامًا", "13歳", "13세", "13岁", "13 tuổi"});
const Texts kAge14 = L({"14 years old", "14 лет", "14 ans", "14 Jahre alt", "14 años", "14 anos", "14 عامًا", "14歳", "14세", "14岁", "14 tuổi"});
// Gender-neutral wording: Rock Star and Kiki have no stated gender.
const Texts kAmerican = L({"American", "Из США", "Des États-Unis", "Aus den USA", "De Estados Unidos", "Dos Estados Unidos", "من أمريكا", "アメリカ出身", "미국 출신", "美国人", "Người Mỹ"});

// Builds a four-line card with the bare name first. Outspace SL with 70, 22 and 2.5 reads in
// English as Outspace SL, Length: 70 cm, Width: 22 cm, Weight: 2.5 kg. The name has no label here,
// unlike on the hero cards, and is the same in each language.
Texts Hoverboard(const std::string& name, int length, int width, const std::string& weight) {
  return Lines({Untranslated(name), Field(kLength, Cm(length)), Field(kWidth, Cm(width)), Field(kWeight, Kg(weight))});
}

// Has to follow the same order as the text lists, and the compiler checks this less strictly than
// L does. Too many codes are rejected, but a missing one leaves a null pointer at the end, from
// which Fonts would then try to build a string.
const char* const kLanguageCodes[AllLanguages::kLanguageCount] = {"en", "ru", "fr", "de", "es", "pt", "ar", "ja", "ko", "zh", "vi"};

// Makes one name per language from its code and the role, such as en-Title and ru-Title for Title.
// The result has the same positions as the translated texts, so the same language index picks both
// the text and its font name.
Texts Fonts(const char* role) {
  Texts fonts;
  for (const char* code : kLanguageCodes) fonts.push_back(std::string(code) + "-" + role);
  return fonts;
}

}  // namespace

// Returns a reference and copies nothing, so the list passed in must outlive the result. The
// static lists of this class do, while a temporary list would leave the reference dangling. An
// empty list yields a static empty string, which stays valid after the call.
const std::string& AllLanguages::Get(const Texts& texts, int indexLanguage) {
  static const std::string none;
  if (texts.empty()) return none;
  // A bad index falls back to the first entry, which is English in the lists built here. With
  // eleven entries, 10 is Vietnamese, while 11 and -1 both give English. The empty case has to be
  // handled before this line, since front needs at least one element.
  if (indexLanguage < 0 || static_cast<size_t>(indexLanguage) >= texts.size()) return texts.front();
  return texts[static_cast<size_t>(indexLanguage)];
}

// Wording conventions kept across every key of a language (tap, coins, keys, hoverboard,
// hoverbike, head start, score booster, mission, challenge); Russian addresses the player as
// "ты", French as "tu", German as "du", like the rest of the genre.

AllLanguages::Texts AllLanguages::menuWaitMoment = L({"Wait a moment...", "Подожди немного...", "Un instant...", "Einen Moment...", "Espera un momento...", "Aguarde um momento...", "انتظر لحظة...", "少々お待ちください...", "잠시만 기다려 주세요...", "请稍候...", "Chờ một chút..."});
AllLanguages::Texts AllLanguages::menuTapToPlay = L({"Tap to play", "Нажми, чтобы играть", "Touche pour jouer", "Tippe zum Spielen", "Toca para jugar", "Toque para jogar", "المس للعب", "タップしてプレイ", "탭하여 플레이", "点击开始游戏", "Chạm để chơi"});
AllLanguages::Texts AllLanguages::menuGetFree = L({"Get free Keys, Hoverboard", "Бесплатные ключи и ховерборд", "Clés et hoverboard gratuits", "Gratis Schlüssel und Hoverboard", "Llaves y hoverboard gratis", "Chaves e hoverboard grátis", "احصل على مفاتيح ولوح طائر مجانًا", "無料のカギとホバーボード", "무료 열쇠와 호버보드", "免费获得钥匙和悬浮滑板", "Nhận chìa khóa, ván bay miễn phí"});
// On and Off are translated as a pair. French answers with Oui and Non and German with An and Aus,
// so a new word in one list should be matched at the same position in menuOff.
AllLanguages::Texts AllLanguages::menuOn = L({"On", "Вкл", "Oui", "An", "Sí", "Ligado", "تشغيل", "オン", "켜기", "开", "Bật"});
AllLanguages::Texts AllLanguages::menuOff = L({"Off", "Выкл", "Non", "Aus", "No", "Desligado", "إيقاف", "オフ", "끄기", "关", "Tắt"});
// The three levels are adjectives. In Russian, French, Spanish and Portuguese they have the
// masculine form, which agrees with the word for level in menuLevelEffect. Beside a feminine noun
// those entries would need other endings, so check the grammar before using them for another
// setting.
AllLanguages::Texts AllLanguages::menuLow = L({"Low", "Низкий", "Bas", "Niedrig", "Bajo", "Baixo", "منخفض", "低", "낮음", "低", "Thấp"});
AllLanguages::Texts AllLanguages::menuMedium = L({"Medium", "Средний", "Moyen", "Mittel", "Medio", "Médio", "متوسط", "中", "중간", "中", "Trung bình"});
AllLanguages::Texts AllLanguages::menuHigh = L({"High", "Высокий", "Élevé", "Hoch", "Alto", "Alto", "عالٍ", "高", "높음", "高", "Cao"});
AllLanguages::Texts AllLanguages::menuFriend = L({"Friend", "Друзья", "Amis", "Freunde", "Amigos", "Amigos", "الأصدقاء", "フレンド", "친구", "好友", "Bạn bè"});
AllLanguages::Texts AllLanguages::menuCountry = L({"Country", "Страна", "Pays", "Land", "País", "País", "الدولة", "国", "국가", "国家", "Quốc gia"});
AllLanguages::Texts AllLanguages::menuApply = L({"Apply", "Применить", "Appliquer", "Übernehmen", "Aplicar", "Aplicar", "تطبيق", "適用", "적용", "应用", "Áp dụng"});
AllLanguages::Texts AllLanguages::menuCancel = L({"Cancel", "Отмена", "Annuler", "Abbrechen", "Cancelar", "Cancelar", "إلغاء", "キャンセル", "취소", "取消", "Hủy"});
// The capitals are stored in the text itself. Converting a normal sentence byte by byte would not
// work for Cyrillic or accented letters in UTF-8, and Arabic, Japanese, Korean and Chinese have no
// capitals at all.
AllLanguages::Texts AllLanguages::menuUpVideo = L({"SHARE VIDEO", "ОТПРАВИТЬ ВИДЕО", "PARTAGER LA VIDÉO", "VIDEO TEILEN", "COMPARTIR VÍDEO", "ENVIAR VÍDEO", "مشاركة الفيديو", "動画をシェア", "영상 공유", "分享视频", "CHIA SẺ VIDEO"});
AllLanguages::Texts AllLanguages::menuMissions = L({"MISSIONS", "ЗАДАНИЯ", "MISSIONS", "MISSIONEN", "MISIONES", "MISSÕES", "المهام", "ミッション", "미션", "任务", "NHIỆM VỤ"});
AllLanguages::Texts AllLanguages::menuChallenge = L({"CHALLENGE", "ИСПЫТАНИЕ", "DÉFI", "CHALLENGE", "DESAFÍO", "DESAFIO", "التحدي", "チャレンジ", "챌린지", "挑战", "THỬ THÁCH"});
// The request is phrased in the form used to address the player. Spanish takes the tú form
// (Recoge) and Portuguese the você form (Colete), so new Spanish or Portuguese texts should keep
// to these.
AllLanguages::Texts AllLanguages::menuTitleMissions = L({"Collect items", "Собирай предметы", "Collecte des objets", "Sammle Gegenstände", "Recoge objetos", "Colete itens", "اجمع العناصر", "アイテムを集めよう", "아이템 수집", "收集道具", "Thu thập vật phẩm"});
AllLanguages::Texts AllLanguages::menuTitleChallenge = L({"Collect letters", "Собирай буквы", "Collecte des lettres", "Sammle Buchstaben", "Recoge letras", "Colete letras", "اجمع الحروف", "文字を集めよう", "글자 수집", "收集字母", "Thu thập chữ cái"});
// Stored as a whole phrase because the word for no depends on the noun. French has Aucune mission
// but Aucun défi, and Portuguese Nenhuma missão but Nenhum desafio. Joining a shared word for no
// with a title would break the agreement.
AllLanguages::Texts AllLanguages::menuNoMissions = L({"No missions", "Нет заданий", "Aucune mission", "Keine Missionen", "No hay misiones", "Nenhuma missão", "لا توجد مهام", "ミッションなし", "미션 없음", "暂无任务", "Không có nhiệm vụ"});
AllLanguages::Texts AllLanguages::menuNoChallenge = L({"No challenge", "Нет испытаний", "Aucun défi", "Keine Herausforderung", "No hay desafíos", "Nenhum desafio", "لا توجد تحديات", "チャレンジなし", "챌린지 없음", "暂无挑战", "Không có thử thách"});
// The text points to a gift shown above it, so it fits only a layout where the reward stands over
// the note. It speaks of the necessary number without giving one, so the size of a mission can
// change without touching the translations.
AllLanguages::Texts AllLanguages::menuNoteMissions = L({
    "While running, you will see different items on your way. Pick them up, if you collect the neccessary number, you will be rewarded with the gift as shown above.",
    "Во время забега на пути будут попадаться разные предметы. Собирай их: набери нужное количество и получи подарок, показанный выше.",
    "Pendant ta course, tu croiseras différents objets. Ramasse-les : si tu en collectes assez, tu recevras le cadeau indiqué ci-dessus.",
    "Beim Laufen findest du verschiedene Gegenstände auf deinem Weg. Sammle sie ein: Hast du die nötige Anzahl, bekommst du das oben gezeigte Geschenk.",
    "Mientras corres, verás distintos objetos en tu camino. Recógelos: si reúnes la cantidad necesaria, recibirás el regalo que se muestra arriba.",
    "Durante a corrida, você verá vários itens pelo caminho. Pegue-os: ao coletar a quantidade necessária, você ganha o presente mostrado acima.",
    "أثناء الركض سترى عناصر مختلفة في طريقك. اجمعها، وإذا جمعت العدد المطلوب فستحصل على الهدية الموضحة أعلاه.",
    "走っていると、道にいろいろなアイテムが現れます。拾い集めて必要な数に達すると、上に表示されたプレゼントがもらえます。",
    "달리는 동안 길에서 다양한 아이템을 만나게 됩니다. 필요한 개수만큼 모으면 위에 표시된 선물을 받을 수 있어요.",
    "奔跑途中，你会在路上遇到各种道具。收集它们，达到所需数量即可获得上方显示的礼物。",
    "Khi chạy, bạn sẽ thấy nhiều vật phẩm khác nhau trên đường. Hãy nhặt chúng, thu thập đủ số lượng cần thiết để nhận phần quà như trên.",
});
// Refers to a word displayed above the note, so the two have to stay in that arrangement. The note
// does not mention that letters must come in sequence, but HeroController::PickUpChallengeLetter
// ignores a token whose index is not the next one. A change to that rule or to the random reward
// has to be checked against all eleven entries.
AllLanguages::Texts AllLanguages::menuNoteChallenge = L({
    "While running, you will see the alphabet shown on the road. Pick them up, if you collect the full letters in the word above, you will be rewarded with a random gift.",
    "Во время забега на дороге будут появляться буквы. Собирай их: собери все буквы слова выше и получи случайный подарок.",
    "Pendant ta course, des lettres apparaissent sur la route. Ramasse-les : si tu complètes le mot ci-dessus, tu recevras un cadeau surprise.",
    "Beim Laufen erscheinen Buchstaben auf der Straße. Sammle sie ein: Hast du alle Buchstaben des Wortes oben, bekommst du ein zufälliges Geschenk.",
    "Mientras corres, verás letras en la carretera. Recógelas: si completas la palabra de arriba, recibirás un regalo aleatorio.",
    "Durante a corrida, aparecerão letras na pista. Pegue-as: ao completar a palavra acima, você ganha um presente aleatório.",
    "أثناء الركض ستظهر حروف على الطريق. اجمعها، وإذا أكملت حروف الكلمة أعلاه فستحصل على هدية عشوائية.",
    "走っていると、道に文字が現れます。拾い集めて上の単語を完成させると、ランダムなプレゼントがもらえます。",
    "달리는 동안 길 위에 글자가 나타납니다. 위 단어의 글자를 모두 모으면 랜덤 선물을 받을 수 있어요.",
    "奔跑途中，路上会出现字母。收集它们，集齐上方单词的所有字母即可获得随机礼物。",
    "Khi chạy, bạn sẽ thấy các chữ cái xuất hiện trên đường. Hãy nhặt chúng, thu thập đủ các chữ cái của từ phía trên để nhận một phần quà ngẫu nhiên.",
});
// Translated by meaning, not word for word: the other languages say ranking or leaderboard. A
// literal version of the English title would not name the page as clearly.
AllLanguages::Texts AllLanguages::menuTopRun = L({"TOP RUN", "РЕЙТИНГ", "CLASSEMENT", "BESTENLISTE", "CLASIFICACIÓN", "RANKING", "لوحة الصدارة", "ランキング", "랭킹", "排行榜", "BẢNG XẾP HẠNG"});
AllLanguages::Texts AllLanguages::menuHero = L({"HERO", "ГЕРОЙ", "HÉROS", "HELD", "HÉROE", "HERÓI", "البطل", "ヒーロー", "영웅", "英雄", "ANH HÙNG"});
AllLanguages::Texts AllLanguages::menuShop = L({"SHOP", "МАГАЗИН", "BOUTIQUE", "SHOP", "TIENDA", "LOJA", "المتجر", "ショップ", "상점", "商店", "CỬA HÀNG"});
AllLanguages::Texts AllLanguages::menuOnline = L({"ONLINE", "ОНЛАЙН", "EN LIGNE", "ONLINE", "EN LÍNEA", "ONLINE", "أونلاين", "オンライン", "온라인", "在线", "TRỰC TUYẾN"});
AllLanguages::Texts AllLanguages::menuPlay = L({"PLAY", "ИГРАТЬ", "JOUER", "SPIELEN", "JUGAR", "JOGAR", "العب", "プレイ", "플레이", "开始", "CHƠI"});
AllLanguages::Texts AllLanguages::menuGetHoverboard = L({"GET HOVERBOARD", "ПОЛУЧИТЬ ХОВЕРБОРД", "HOVERBOARD GRATUIT", "HOVERBOARD HOLEN", "HOVERBOARD GRATIS", "GANHAR HOVERBOARD", "احصل على لوح طائر", "ホバーボードを入手", "호버보드 받기", "获取悬浮滑板", "NHẬN VÁN BAY"});
AllLanguages::Texts AllLanguages::menuGetKeys = L({"GET KEYS", "ПОЛУЧИТЬ КЛЮЧИ", "OBTENIR DES CLÉS", "SCHLÜSSEL HOLEN", "CONSEGUIR LLAVES", "GANHAR CHAVES", "احصل على مفاتيح", "キーを入手", "열쇠 받기", "获取钥匙", "NHẬN CHÌA KHÓA"});
AllLanguages::Texts AllLanguages::menuShare = L({"SHARE", "ПОДЕЛИТЬСЯ", "PARTAGER", "TEILEN", "COMPARTIR", "COMPARTILHAR", "مشاركة", "シェア", "공유", "分享", "CHIA SẺ"});
AllLanguages::Texts AllLanguages::menuButtonShare = L({"SHARE NOW", "ПОДЕЛИТЬСЯ СЕЙЧАС", "PARTAGER MAINTENANT", "JETZT TEILEN", "COMPARTIR AHORA", "COMPARTILHAR AGORA", "شارك الآن", "今すぐシェア", "지금 공유", "立即分享", "CHIA SẺ NGAY"});
// The colour tags are markup and have to stay exactly as they are around the hero's name, which is
// written in Latin letters in each entry. Words or particles that belong to the sentence stand
// outside the tags and so keep the normal colour. The Korean particle 를 directly after the closing
// tag is the form used after a vowel, so a different name may also need a different particle.
AllLanguages::Texts AllLanguages::menuNoteShare = L({
    "Share this game with your friends on your Facebook page to unlock <color=green>Stela</color> for free.",
    "Поделись игрой с друзьями на своей странице в Facebook и бесплатно открой <color=green>Stela</color>.",
    "Partage ce jeu avec tes amis sur ta page Facebook pour débloquer <color=green>Stela</color> gratuitement.",
    "Teile dieses Spiel mit deinen Freunden auf deiner Facebook-Seite und schalte <color=green>Stela</color> kostenlos frei.",
    "Comparte este juego con tus amigos en tu página de Facebook para desbloquear a <color=green>Stela</color> gratis.",
    "Compartilhe este jogo com seus amigos na sua página do Facebook para desbloquear <color=green>Stela</color> de graça.",
    "شارك هذه اللعبة مع أصدقائك على صفحتك في Facebook لفتح <color=green>Stela</color> مجانًا.",
    "Facebookページで友達にこのゲームをシェアすると、<color=green>Stela</color>を無料でアンロックできます。",
    "Facebook 페이지에서 친구들에게 이 게임을 공유하고 <color=green>Stela</color>를 무료로 잠금 해제하세요.",
    "在你的 Facebook 主页上与好友分享本游戏，即可免费解锁<color=green>Stela</color>。",
    "Chia sẻ trò chơi này với bạn bè trên trang Facebook của bạn để mở khóa miễn phí <color=green>Stela</color>.",
});
AllLanguages::Texts AllLanguages::menuInvite = L({"INVITE", "ПРИГЛАСИТЬ", "INVITER", "EINLADEN", "INVITAR", "CONVIDAR", "دعوة", "招待", "초대", "邀请", "MỜI"});
AllLanguages::Texts AllLanguages::menuButtonInvite = L({"INVITE NOW", "ПРИГЛАСИТЬ СЕЙЧАС", "INVITER MAINTENANT", "JETZT EINLADEN", "INVITAR AHORA", "CONVIDAR AGORA", "ادعُ الآن", "今すぐ招待", "지금 초대", "立即邀请", "MỜI NGAY"});
AllLanguages::Texts AllLanguages::menuFindOpponents = L({"FIND OPPONENTS", "НАЙТИ СОПЕРНИКОВ", "TROUVER UN RIVAL", "GEGNER SUCHEN", "BUSCAR RIVALES", "BUSCAR ADVERSÁRIOS", "ابحث عن خصوم", "対戦相手を探す", "상대 찾기", "寻找对手", "TÌM ĐỐI THỦ"});
AllLanguages::Texts AllLanguages::menuRate = L({"REVIEW", "ОТЗЫВ", "AVIS", "BEWERTUNG", "RESEÑA", "AVALIAÇÃO", "مراجعة", "レビュー", "리뷰", "评价", "NHẬN XÉT"});
AllLanguages::Texts AllLanguages::menuButtonRate = L({"RATE", "ОЦЕНИТЬ", "NOTER", "BEWERTEN", "VALORAR", "AVALIAR", "قيّم", "評価する", "평가하기", "评分", "ĐÁNH GIÁ"});
// Each entry opens with the coloured word for rating, and the closing tag follows it directly. The
// rest of the sentence asks for a written review in the normal colour.
AllLanguages::Texts AllLanguages::menuNoteRate = L({
    "<color=green>Rate</color> and review.",
    "<color=green>Оцени</color> игру и оставь отзыв.",
    "<color=green>Note</color> le jeu et laisse un avis.",
    "<color=green>Bewerte</color> das Spiel und schreib eine Rezension.",
    "<color=green>Valora</color> el juego y escribe una reseña.",
    "<color=green>Avalie</color> o jogo e deixe seu comentário.",
    "<color=green>قيّم</color> اللعبة واكتب مراجعة.",
    "<color=green>評価</color>とレビューをお願いします。",
    "<color=green>평가</color>하고 리뷰를 남겨 주세요.",
    "<color=green>评分</color>并写下你的评价。",
    "<color=green>Đánh giá</color> và nhận xét trò chơi.",
});
// The item name is written out here instead of being inserted from shopHoverboard. Arabic shows
// why: the sentence needs the indefinite لوح طائر, while the shop title has the definite form with
// the article. The text also speaks of a button below it, which ties it to the layout.
AllLanguages::Texts AllLanguages::menuNoteHoverboard = L({
    "Click the button below to get free <color=green>HOVERBOARD</color>.",
    "Нажми кнопку ниже, чтобы бесплатно получить <color=green>ХОВЕРБОРД</color>.",
    "Touche le bouton ci-dessous pour obtenir un <color=green>HOVERBOARD</color> gratuit.",
    "Tippe auf den Button unten, um ein kostenloses <color=green>HOVERBOARD</color> zu erhalten.",
    "Toca el botón de abajo para conseguir un <color=green>HOVERBOARD</color> gratis.",
    "Toque no botão abaixo para ganhar um <color=green>HOVERBOARD</color> grátis.",
    "اضغط على الزر أدناه للحصول على <color=green>لوح طائر</color> مجانًا.",
    "下のボタンをタップして、<color=green>ホバーボード</color>を無料で入手しよう。",
    "아래 버튼을 탭하여 무료 <color=green>호버보드</color>를 받으세요.",
    "点击下方按钮，免费获取<color=green>悬浮滑板</color>。",
    "Chạm vào nút bên dưới để nhận <color=green>VÁN BAY</color> miễn phí.",
});
// A separate text and not a template shared with menuNoteHoverboard, because the word for free
// changes with the item. German has kostenlose for the keys but kostenloses for the board, and
// French has gratuites against gratuit. The highlight is orange here and green there.
AllLanguages::Texts AllLanguages::menuNoteKeys = L({
    "Click the button below to get free <color=orange>KEYS</color>.",
    "Нажми кнопку ниже, чтобы бесплатно получить <color=orange>КЛЮЧИ</color>.",
    "Touche le bouton ci-dessous pour obtenir des <color=orange>CLÉS</color> gratuites.",
    "Tippe auf den Button unten, um kostenlose <color=orange>SCHLÜSSEL</color> zu erhalten.",
    "Toca el botón de abajo para conseguir <color=orange>LLAVES</color> gratis.",
    "Toque no botão abaixo para ganhar <color=orange>CHAVES</color> grátis.",
    "اضغط على الزر أدناه للحصول على <color=orange>مفاتيح</color> مجانًا.",
    "下のボタンをタップして、<color=orange>キー</color>を無料で入手しよう。",
    "아래 버튼을 탭하여 무료 <color=orange>열쇠</color>를 받으세요.",
    "点击下方按钮，免费获取<color=orange>钥匙</color>。",
    "Chạm vào nút bên dưới để nhận <color=orange>CHÌA KHÓA</color> miễn phí.",
});
AllLanguages::Texts AllLanguages::menuPleaseWait = L({"Please wait!", "Подожди немного!", "Patiente un instant !", "Bitte warten!", "¡Espera un momento!", "Aguarde!", "يرجى الانتظار!", "お待ちください！", "잠시만 기다려 주세요!", "请稍候！", "Vui lòng chờ!"});
// Chinese and Vietnamese keep the instruction to tap. The other translations give only the act of
// watching or viewing, so do not add a separate word for click next to them.
AllLanguages::Texts AllLanguages::menuClickView = L({"Click view", "Смотреть", "Regarder", "Ansehen", "Ver", "Assistir", "شاهد", "視聴する", "보기", "点击观看", "Chạm để xem"});
AllLanguages::Texts AllLanguages::menuSetting = L({"SETTINGS", "НАСТРОЙКИ", "PARAMÈTRES", "EINSTELLUNGEN", "AJUSTES", "CONFIGURAÇÕES", "الإعدادات", "設定", "설정", "设置", "CÀI ĐẶT"});
AllLanguages::Texts AllLanguages::menuLanguage = L({"LANGUAGE", "ЯЗЫК", "LANGUE", "SPRACHE", "IDIOMA", "IDIOMA", "اللغة", "言語", "언어", "语言", "NGÔN NGỮ"});
AllLanguages::Texts AllLanguages::menuBGMusic = L({"BACKGROUND MUSIC", "ФОНОВАЯ МУЗЫКА", "MUSIQUE DE FOND", "HINTERGRUNDMUSIK", "MÚSICA DE FONDO", "MÚSICA DE FUNDO", "موسيقى الخلفية", "BGM", "배경 음악", "背景音乐", "NHẠC NỀN"});
AllLanguages::Texts AllLanguages::menuActionSound = L({"GAME SOUNDS", "ЗВУКИ ИГРЫ", "EFFETS SONORES", "SOUNDEFFEKTE", "SONIDOS DEL JUEGO", "SONS DO JOGO", "أصوات اللعبة", "効果音", "게임 효과음", "游戏音效", "ÂM THANH TRÒ CHƠI"});
AllLanguages::Texts AllLanguages::menuLevelEffect = L({"LEVEL OF EFFECTS", "УРОВЕНЬ ЭФФЕКТОВ", "NIVEAU DES EFFETS", "EFFEKTSTUFE", "NIVEL DE EFECTOS", "NÍVEL DE EFEITOS", "مستوى المؤثرات", "エフェクトの品質", "효과 수준", "特效等级", "MỨC HIỆU ỨNG"});
AllLanguages::Texts AllLanguages::menuSkyEffect = L({"SKY EFFECTS", "ЭФФЕКТЫ НЕБА", "EFFETS DU CIEL", "HIMMELSEFFEKTE", "EFECTOS DEL CIELO", "EFEITOS DO CÉU", "مؤثرات السماء", "空のエフェクト", "하늘 효과", "天空特效", "HIỆU ỨNG BẦU TRỜI"});
AllLanguages::Texts AllLanguages::menuSensitivity = L({"SENSITIVITY", "ЧУВСТВИТЕЛЬНОСТЬ", "SENSIBILITÉ", "EMPFINDLICHKEIT", "SENSIBILIDAD", "SENSIBILIDADE", "الحساسية", "感度", "감도", "灵敏度", "ĐỘ NHẠY"});
AllLanguages::Texts AllLanguages::menuSpeedJump = L({"JUMP UP SPEED", "СКОРОСТЬ ПРЫЖКА", "VITESSE DE SAUT", "SPRUNGTEMPO", "VELOCIDAD DE SALTO", "VELOCIDADE DO PULO", "سرعة القفز", "ジャンプ速度", "점프 속도", "跳跃速度", "TỐC ĐỘ NHẢY"});
// The line break splits the setting's name from the remark that a restart is needed, so the label
// takes two lines. Japanese and Chinese use full-width brackets for the remark. Removing the break
// would make this one long line.
AllLanguages::Texts AllLanguages::menuCompititor = L({
    "COMPETITOR\n(Need to reset)",
    "СОПЕРНИК\n(Нужен перезапуск)",
    "ADVERSAIRE\n(Redémarrage requis)",
    "GEGNER\n(Neustart nötig)",
    "RIVAL\n(Requiere reiniciar)",
    "ADVERSÁRIO\n(Requer reinício)",
    "المنافس\n(يتطلب إعادة التشغيل)",
    "ライバル\n（再起動が必要）",
    "경쟁자\n(재시작 필요)",
    "对手\n（需要重启）",
    "ĐỐI THỦ\n(Cần khởi động lại)",
});
AllLanguages::Texts AllLanguages::menuCurvedWorld = L({"CURVED WORLD", "ИЗОГНУТЫЙ МИР", "MONDE INCURVÉ", "GEKRÜMMTE WELT", "MUNDO CURVO", "MUNDO CURVO", "عالم منحنٍ", "カーブワールド", "곡선 월드", "弯曲世界", "THẾ GIỚI CONG"});
AllLanguages::Texts AllLanguages::menuPrivacyPolicy = L({"PRIVACY POLICY", "ПРИВАТНОСТЬ", "POLITIQUE DE CONFIDENTIALITÉ", "DATENSCHUTZ", "POLÍTICA DE PRIVACIDAD", "POLÍTICA DE PRIVACIDADE", "سياسة الخصوصية", "プライバシーポリシー", "개인정보 처리방침", "隐私政策", "CHÍNH SÁCH BẢO MẬT"});
AllLanguages::Texts AllLanguages::menuQuitGame = L({"QUIT GAME", "ВЫЙТИ ИЗ ИГРЫ", "QUITTER LE JEU", "SPIEL BEENDEN", "SALIR DEL JUEGO", "SAIR DO JOGO", "الخروج من اللعبة", "ゲーム終了", "게임 종료", "退出游戏", "THOÁT GAME"});
// The share message reads menuInforStart, the score, then menuInforEnd. Japanese, Korean and
// Chinese name the game before the score, so the name moves into the first half there.
AllLanguages::Texts AllLanguages::menuInforStart = L({"I scored", "У меня", "J'ai marqué", "Ich habe", "He conseguido", "Fiz", "لقد سجّلت",
                                                      gameName + "で", gameName + "에서", "我在" + gameName + "中得了", "Mình đã ghi được"});
// A complete sentence without the game's name, so unlike the share message it needs no joining and
// does not depend on gameName.
AllLanguages::Texts AllLanguages::menuMessageInvite = L({"Come play this great game!", "Сыграй со мной в эту классную игру!", "Viens jouer à ce super jeu !", "Spiel mit mir dieses tolle Spiel!", "¡Ven a jugar a este juegazo!", "Venha jogar este jogo incrível!", "تعال والعب هذه اللعبة الرائعة!", "この最高のゲームで一緒に遊ぼう！", "이 멋진 게임을 함께 해요!", "快来玩这款超棒的游戏！", "Cùng chơi trò chơi tuyệt vời này nhé!"});
AllLanguages::Texts AllLanguages::menuTitleInvite = L({"INVITE FRIENDS", "ПРИГЛАСИ ДРУЗЕЙ", "INVITER DES AMIS", "FREUNDE EINLADEN", "INVITAR AMIGOS", "CONVIDAR AMIGOS", "ادعُ أصدقاءك", "友達を招待", "친구 초대", "邀请好友", "MỜI BẠN BÈ"});
AllLanguages::Texts AllLanguages::playBonus = L({"BONUS", "БОНУС", "BONUS", "BONUS", "BONO", "BÔNUS", "مكافأة", "ボーナス", "보너스", "奖励", "THƯỞNG"});
AllLanguages::Texts AllLanguages::playRoad = L({"ROAD", "ДОРОГА", "ROUTE", "STRASSE", "CARRETERA", "ESTRADA", "الطريق", "ロード", "로드", "道路", "ĐƯỜNG"});
// The result banner is two lines: the top word over the bottom one. Russian avoids a gendered
// past tense ("ТВОЯ ПОБЕДА" / "ТВОЁ ПОРАЖЕНИЕ"), which is why the two top words differ there.
AllLanguages::Texts AllLanguages::playWinTop = L({"YOU", "ТВОЯ", "TU AS", "DU HAST", "HAS", "VOCÊ", "لقد", "あなたの", "당신의", "你", "BẠN ĐÃ"});
AllLanguages::Texts AllLanguages::playLoseTop = L({"YOU", "ТВОЁ", "TU AS", "DU HAST", "HAS", "VOCÊ", "لقد", "あなたの", "당신의", "你", "BẠN ĐÃ"});
// Makes sense only below the top word: Spanish has HAS over GANADO, and Japanese has あなたの over 勝ち.
// When the grammar of one half changes, the other half of the same language has to change with it.
AllLanguages::Texts AllLanguages::playWinDown = L({"WIN", "ПОБЕДА", "GAGNÉ", "GEWONNEN", "GANADO", "VENCEU", "فزت", "勝ち", "승리", "赢了", "THẮNG"});
AllLanguages::Texts AllLanguages::playLoseDown = L({"LOSE", "ПОРАЖЕНИЕ", "PERDU", "VERLOREN", "PERDIDO", "PERDEU", "خسرت", "負け", "패배", "输了", "THUA"});
// The one-line form cannot be made by joining the two banner words. Japanese and Chinese join them
// without a space, French and German need one, and Russian drops the pronoun and says only ПОБЕДА.
// It is therefore written out for each language.
AllLanguages::Texts AllLanguages::playYouWin = L({"YOU WIN", "ПОБЕДА", "TU AS GAGNÉ", "DU HAST GEWONNEN", "HAS GANADO", "VOCÊ VENCEU", "لقد فزت", "あなたの勝ち", "당신의 승리", "你赢了", "BẠN ĐÃ THẮNG"});
AllLanguages::Texts AllLanguages::playYouLose = L({"YOU LOSE", "ПОРАЖЕНИЕ", "TU AS PERDU", "DU HAST VERLOREN", "HAS PERDIDO", "VOCÊ PERDEU", "لقد خسرت", "あなたの負け", "당신의 패배", "你输了", "BẠN ĐÃ THUA"});
// The noun is in the plural where the language has one. The Russian монет suits amounts such as 5
// or 5000, as 1 and 2 take other forms.
AllLanguages::Texts AllLanguages::playCoins = L({"coins", "монет", "pièces", "Münzen", "monedas", "moedas", "عملة", "コイン", "코인", "金币", "xu"});
// "?" is replaced by the number of wins.
AllLanguages::Texts AllLanguages::playWinXTimes = L({"WIN ? TIMES", "ПОБЕД: ?", "GAGNE ? FOIS", "? MAL GEWINNEN", "GANA ? VECES", "VENÇA ? VEZES", "فُز ? مرات", "?回勝利", "?회 승리", "获胜 ? 次", "THẮNG ? LẦN"});
// Has the same eleven words as playBonus but is an object of its own, so a new wording has to be
// entered in both.
AllLanguages::Texts AllLanguages::playBonusTitle = L({"BONUS", "БОНУС", "BONUS", "BONUS", "BONO", "BÔNUS", "مكافأة", "ボーナス", "보너스", "奖励", "THƯỞNG"});
AllLanguages::Texts AllLanguages::playBonusButton = L({"OKAY", "ОК", "OK", "OK", "VALE", "OK", "حسنًا", "OK", "확인", "确定", "OK"});
// The amount 5000 and the board's name are part of the sentence and are not read from the code
// that grants the reward. If either changes, all eleven entries must follow. The board is spelled
// as in heroInfoHoverboard, so the player can find it there. The Korean particle 이 after the
// closing tag is the form used after a consonant and fits this name.
AllLanguages::Texts AllLanguages::playBonusContent = L({
    "You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for the first time play.",
    "За первую игру ты получаешь <color=orange>5000</color> монет и открываешь <color=green>Outspace SL</color>.",
    "Pour ta première partie, tu reçois <color=orange>5000</color> pièces et tu débloques le <color=green>Outspace SL</color>.",
    "Für dein erstes Spiel bekommst du <color=orange>5000</color> Münzen und schaltest das <color=green>Outspace SL</color> frei.",
    "En tu primera partida recibes <color=orange>5000</color> monedas y desbloqueas el <color=green>Outspace SL</color>.",
    "Na sua primeira partida, você ganha <color=orange>5000</color> moedas e desbloqueia o <color=green>Outspace SL</color>.",
    "في أول لعبة لك تحصل على <color=orange>5000</color> عملة وتفتح <color=green>Outspace SL</color>.",
    "初めてのプレイで<color=orange>5000</color>コインを獲得し、<color=green>Outspace SL</color>がアンロックされます。",
    "첫 플레이 보상으로 <color=orange>5000</color> 코인을 받고 <color=green>Outspace SL</color>이 잠금 해제됩니다.",
    "首次游戏即可获得<color=orange>5000</color>金币，并解锁<color=green>Outspace SL</color>。",
    "Lần chơi đầu tiên, bạn nhận được <color=orange>5000</color> xu và mở khóa <color=green>Outspace SL</color>.",
});
AllLanguages::Texts AllLanguages::playHighScore = L({"HIGH SCORE", "РЕКОРД", "RECORD", "REKORD", "RÉCORD", "RECORDE", "أعلى نتيجة", "ハイスコア", "최고 점수", "最高分", "ĐIỂM CAO NHẤT"});
// Each direction has its own full phrase because the languages place it differently: English ends
// with it, while German says Nach links wischen and Japanese 左にスワイプ. A shared word for swipe plus
// a direction would not work.
AllLanguages::Texts AllLanguages::playSwipeLeft = L({"Swipe left", "Проведи влево", "Balaie vers la gauche", "Nach links wischen", "Desliza a la izquierda", "Deslize à esquerda", "اسحب لليسار", "左にスワイプ", "왼쪽으로 스와이프", "向左滑动", "Vuốt sang trái"});
AllLanguages::Texts AllLanguages::playSwipeRight = L({"Swipe right", "Проведи вправо", "Balaie vers la droite", "Nach rechts wischen", "Desliza a la derecha", "Deslize à direita", "اسحب لليمين", "右にスワイプ", "오른쪽으로 스와이프", "向右滑动", "Vuốt sang phải"});
AllLanguages::Texts AllLanguages::playSwipeUp = L({"Swipe up", "Проведи вверх", "Balaie vers le haut", "Nach oben wischen", "Desliza hacia arriba", "Deslize para cima", "اسحب للأعلى", "上にスワイプ", "위로 스와이프", "向上滑动", "Vuốt lên"});
AllLanguages::Texts AllLanguages::playSwipeDown = L({"Swipe down", "Проведи вниз", "Balaie vers le bas", "Nach unten wischen", "Desliza hacia abajo", "Deslize para baixo", "اسحب للأسفل", "下にスワイプ", "아래로 스와이프", "向下滑动", "Vuốt xuống"});
// Each entry has exactly one line break, set where its own grammar allows it, and the highlighted
// name stays whole on the second line. Keep the opening and closing tag on the same side of the
// break when rewording.
AllLanguages::Texts AllLanguages::playUseHoverboard = L({
    "Double tap to\nuse <color=lime>HOVERBOARD</color>",
    "Нажми дважды, чтобы\nвстать на <color=lime>ХОВЕРБОРД</color>",
    "Touche deux fois pour\nutiliser le <color=lime>HOVERBOARD</color>",
    "Doppeltippen, um das\n<color=lime>HOVERBOARD</color> zu nutzen",
    "Toca dos veces para\nusar el <color=lime>HOVERBOARD</color>",
    "Toque duas vezes para\nusar o <color=lime>HOVERBOARD</color>",
    "انقر مرتين\nلاستخدام <color=lime>اللوح الطائر</color>",
    "ダブルタップで\n<color=lime>ホバーボード</color>を使用",
    "두 번 탭하여\n<color=lime>호버보드</color> 사용",
    "双击屏幕\n使用<color=lime>悬浮滑板</color>",
    "Chạm hai lần để\ndùng <color=lime>VÁN BAY</color>",
});
// Built the other way round from playUseHoverboard: the highlighted name is on the first line and
// the action on the second. The instruction relies on a button that carries an icon, so it has to
// change if that button becomes plain text.
AllLanguages::Texts AllLanguages::playUseHoverbike = L({
    "To use <color=lime>HOVERBIKE</color>\nTap the button with the icon",
    "Чтобы сесть на <color=lime>ХОВЕРБАЙК</color>,\nнажми кнопку со значком",
    "Pour utiliser la <color=lime>HOVERBIKE</color>,\ntouche le bouton avec l'icône",
    "Um das <color=lime>HOVERBIKE</color> zu nutzen,\ntippe auf den Button mit dem Symbol",
    "Para usar la <color=lime>HOVERBIKE</color>,\ntoca el botón con el icono",
    "Para usar a <color=lime>HOVERBIKE</color>,\ntoque no botão com o ícone",
    "لاستخدام <color=lime>الدراجة الطائرة</color>\nاضغط على الزر الذي يحمل الأيقونة",
    "<color=lime>ホバーバイク</color>を使うには\nアイコンのボタンをタップ",
    "<color=lime>호버바이크</color>를 사용하려면\n아이콘 버튼을 탭하세요",
    "要使用<color=lime>悬浮摩托</color>\n请点击带图标的按钮",
    "Để dùng <color=lime>XE BAY</color>\nhãy chạm vào nút có biểu tượng",
});
// The praise comes first and the call to start second, with the colour around the whole second
// line. Punctuation such as the Spanish opening exclamation mark stands inside the tag and so
// takes the colour too.
AllLanguages::Texts AllLanguages::playBeginMove = L({
    "Gorgeous moves!\n<color=lime>Let's GO!</color>",
    "Классные движения!\n<color=lime>ВПЕРЁД!</color>",
    "Superbes mouvements !\n<color=lime>C'est parti !</color>",
    "Starke Moves!\n<color=lime>Los geht's!</color>",
    "¡Movimientos geniales!\n<color=lime>¡VAMOS!</color>",
    "Movimentos incríveis!\n<color=lime>VAMOS LÁ!</color>",
    "حركات رائعة!\n<color=lime>هيا بنا!</color>",
    "ナイスムーブ！\n<color=lime>さあ、行こう！</color>",
    "멋진 움직임이에요!\n<color=lime>가자!</color>",
    "动作真漂亮！\n<color=lime>出发吧！</color>",
    "Những động tác tuyệt vời!\n<color=lime>Bắt đầu nào!</color>",
});
AllLanguages::Texts AllLanguages::playSaveMe = L({"Save me!", "Спаси меня!", "Sauve-moi !", "Rette mich!", "¡Sálvame!", "Me salve!", "أنقذني!", "助けて！", "살려 줘!", "救救我！", "Cứu tôi với!"});
// Repeats the words of menuSetting in a separate list. A correction made in one of them does not
// reach the other.
AllLanguages::Texts AllLanguages::playSetting = L({"SETTINGS", "НАСТРОЙКИ", "PARAMÈTRES", "EINSTELLUNGEN", "AJUSTES", "CONFIGURAÇÕES", "الإعدادات", "設定", "설정", "设置", "CÀI ĐẶT"});
AllLanguages::Texts AllLanguages::playPaused = L({"PAUSED", "ПАУЗА", "PAUSE", "PAUSE", "PAUSA", "PAUSADO", "إيقاف مؤقت", "一時停止", "일시 정지", "已暂停", "TẠM DỪNG"});
AllLanguages::Texts AllLanguages::playGoHome = L({"HOME", "В МЕНЮ", "ACCUEIL", "HAUPTMENÜ", "INICIO", "INÍCIO", "الرئيسية", "ホーム", "홈", "主页", "TRANG CHỦ"});
// The head-start dialog's launch button.
AllLanguages::Texts AllLanguages::playLaunchHeadStart = L({"LAUNCH!", "ПУСК!", "DÉCOLLAGE !", "STARTEN!", "¡DESPEGAR!", "DECOLAR!", "انطلق!", "発進！", "발사!", "释放火箭", "PHÓNG!"});
// Over the rewarded video's sponsor screen, above its countdown.
AllLanguages::Texts AllLanguages::playSponsorBreak = L({"A word from our sponsor", "Слово нашему спонсору", "Un mot de notre sponsor", "Ein Wort unseres Sponsors", "Unas palabras de nuestro patrocinador", "Uma palavra do nosso patrocinador", "كلمة من راعينا", "スポンサーからのお知らせ", "스폰서의 한마디", "赞助商时间", "Lời từ nhà tài trợ"});
// Followed by the countdown.
AllLanguages::Texts AllLanguages::playStartIn = L({"Resume in", "Продолжение через", "Reprise dans", "Weiter in", "Continúa en", "Retomando em", "الاستئناف خلال", "再開まで", "재개까지", "即将继续", "Tiếp tục sau"});
// Followed by the number of keys.
AllLanguages::Texts AllLanguages::playKeyNeed = L({"NEED KEYS:", "НУЖНО КЛЮЧЕЙ:", "CLÉS REQUISES :", "BENÖTIGTE SCHLÜSSEL:", "LLAVES NECESARIAS:", "CHAVES NECESSÁRIAS:", "المفاتيح المطلوبة:", "必要なキー：", "필요한 열쇠:", "所需钥匙：", "CẦN CHÌA KHÓA:"});
AllLanguages::Texts AllLanguages::heroCharacters = L({"CHARACTERS", "ПЕРСОНАЖИ", "PERSONNAGES", "CHARAKTERE", "PERSONAJES", "PERSONAGENS", "الشخصيات", "キャラクター", "캐릭터", "角色", "NHÂN VẬT"});
AllLanguages::Texts AllLanguages::heroHoverboard = L({"HOVERBOARD", "ХОВЕРБОРД", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "اللوح الطائر", "ホバーボード", "호버보드", "悬浮滑板", "VÁN BAY"});
// Does not say what is lacking, so it can stand beside different kinds of price. shopNotEnough is
// the version that names coins.
AllLanguages::Texts AllLanguages::heroNotEnough = L({"NOT ENOUGH", "НЕДОСТАТОЧНО", "PAS ASSEZ", "ZU WENIG", "INSUFICIENTE", "INSUFICIENTE", "غير كافٍ", "不足", "부족", "不足", "KHÔNG ĐỦ"});
// Russian uses the neuter form ВЫБРАНО, which needs no agreement with the selected thing. Spanish
// and Portuguese use the masculine singular, so their entries read as a general state and not as a
// remark about a particular hero. heroUnlocked follows the same pattern.
AllLanguages::Texts AllLanguages::heroSelected = L({"SELECTED", "ВЫБРАНО", "SÉLECTIONNÉ", "AUSGEWÄHLT", "SELECCIONADO", "SELECIONADO", "محدد", "選択中", "선택됨", "已选择", "ĐÃ CHỌN"});
AllLanguages::Texts AllLanguages::heroUnlocked = L({"UNLOCKED", "ОТКРЫТО", "DÉBLOQUÉ", "FREIGESCHALTET", "DESBLOQUEADO", "DESBLOQUEADO", "مفتوح", "アンロック済み", "잠금 해제됨", "已解锁", "ĐÃ MỞ KHÓA"});
AllLanguages::Texts AllLanguages::topScore = L({"SCORE", "ОЧКИ", "SCORE", "PUNKTE", "PUNTOS", "PONTOS", "النقاط", "スコア", "점수", "得分", "ĐIỂM"});
AllLanguages::Texts AllLanguages::topNoName = L({"No name", "Без имени", "Sans nom", "Kein Name", "Sin nombre", "Sem nome", "بلا اسم", "名前なし", "이름 없음", "无名氏", "Không tên"});
AllLanguages::Texts AllLanguages::topLoading = L({"Loading", "Загрузка", "Chargement", "Wird geladen", "Cargando", "Carregando", "جارٍ التحميل", "読み込み中", "로딩 중", "加载中", "Đang tải"});
AllLanguages::Texts AllLanguages::topTopFriend = L({"TOP FRIEND", "ТОП ДРУЗЕЙ", "TOP AMIS", "TOP FREUNDE", "TOP AMIGOS", "TOP AMIGOS", "أفضل الأصدقاء", "フレンドランキング", "친구 랭킹", "好友排行", "TOP BẠN BÈ"});
// Means the ranking within a country, not a ranking of countries. Japanese says so with 国内, and
// Arabic with a phrase for best in the country, so a literal new translation could easily mislead.
AllLanguages::Texts AllLanguages::topTopCountry = L({"TOP COUNTRY", "ТОП СТРАНЫ", "TOP PAYS", "TOP LAND", "TOP PAÍS", "TOP PAÍS", "الأفضل في الدولة", "国内ランキング", "국가 랭킹", "国家排行", "TOP QUỐC GIA"});
AllLanguages::Texts AllLanguages::topDoubleCoin = L({"DOUBLE COINS", "УДВОИТЬ МОНЕТЫ", "DOUBLER LES PIÈCES", "MÜNZEN VERDOPPELN", "DOBLAR MONEDAS", "DOBRAR MOEDAS", "ضاعف العملات", "コイン2倍", "코인 2배", "金币翻倍", "NHÂN ĐÔI XU"});
AllLanguages::Texts AllLanguages::topTopWorld = L({"TOP WORLD", "ТОП МИРА", "TOP MONDIAL", "TOP WELTWEIT", "TOP MUNDIAL", "TOP MUNDIAL", "الأفضل عالميًا", "世界ランキング", "세계 랭킹", "世界排行", "TOP THẾ GIỚI"});
AllLanguages::Texts AllLanguages::topTopMultiplayer = L({"MULTIPLAYER", "МУЛЬТИПЛЕЕР", "MULTIJOUEUR", "MEHRSPIELER", "MULTIJUGADOR", "MULTIJOGADOR", "متعدد اللاعبين", "マルチプレイ", "멀티플레이", "多人对战", "NHIỀU NGƯỜI CHƠI"});
AllLanguages::Texts AllLanguages::topLoginFacebook = L({"FACEBOOK LOG IN", "ВОЙТИ ЧЕРЕЗ FACEBOOK", "CONNEXION FACEBOOK", "MIT FACEBOOK ANMELDEN", "ENTRAR CON FACEBOOK", "ENTRAR COM FACEBOOK", "تسجيل الدخول عبر Facebook", "Facebookでログイン", "Facebook 로그인", "Facebook 登录", "ĐĂNG NHẬP FACEBOOK"});
// Shown as topNoteGetStart, the number of coins, then topNoteGetEnd.
AllLanguages::Texts AllLanguages::topNoteGetStart = L({"GET", "ПОЛУЧИ", "OBTIENS", "SOFORT", "CONSIGUE", "GANHE", "احصل على", "今すぐ", "지금 바로", "立即获得", "NHẬN NGAY"});
// The two halves split the sentence differently in each language. With 500 coins, English reads
// GET 500 COINS IMMEDIATELY, but German reads SOFORT 500 MÜNZEN ERHALTEN, with the urgency in
// front and the verb at the end. Japanese, Korean, Chinese and Vietnamese also have the urgency in
// the first half. Edit both halves together.
AllLanguages::Texts AllLanguages::topNoteGetEnd = L({"COINS IMMEDIATELY", "МОНЕТ СРАЗУ", "PIÈCES TOUT DE SUITE", "MÜNZEN ERHALTEN", "MONEDAS AL INSTANTE", "MOEDAS NA HORA", "عملة فورًا", "コインをゲット", "코인 받기", "金币", "XU"});
AllLanguages::Texts AllLanguages::shopButtonBuy = L({"BUY", "КУПИТЬ", "ACHETER", "KAUFEN", "COMPRAR", "COMPRAR", "شراء", "購入", "구매", "购买", "MUA"});
AllLanguages::Texts AllLanguages::shopBuyItem = L({"BUY ITEMS", "КУПИТЬ ПРЕДМЕТЫ", "ACHETER DES OBJETS", "GEGENSTÄNDE KAUFEN", "COMPRAR OBJETOS", "COMPRAR ITENS", "شراء العناصر", "アイテム購入", "아이템 구매", "购买道具", "MUA VẬT PHẨM"});
AllLanguages::Texts AllLanguages::shopUpgrades = L({"UPGRADES", "УЛУЧШЕНИЯ", "AMÉLIORATIONS", "UPGRADES", "MEJORAS", "MELHORIAS", "الترقيات", "アップグレード", "업그레이드", "升级", "NÂNG CẤP"});
AllLanguages::Texts AllLanguages::shopSingleUse = L({"SINGLE USE", "РАЗОВЫЕ", "USAGE UNIQUE", "EINMALIG", "UN SOLO USO", "USO ÚNICO", "استخدام واحد", "使い切り", "일회용", "一次性", "DÙNG MỘT LẦN"});
AllLanguages::Texts AllLanguages::shopTotal = L({"Total:", "Итого:", "Total :", "Gesamt:", "Total:", "Total:", "الإجمالي:", "合計：", "합계:", "合计：", "Tổng:"});
AllLanguages::Texts AllLanguages::shopUseRight = L({"Use right after purchase", "Срабатывает сразу после покупки", "S'utilise dès l'achat", "Wirkt sofort nach dem Kauf", "Se usa justo al comprarlo", "Usado logo após a compra", "يُستخدم فور الشراء", "購入後すぐに使用", "구매 즉시 사용", "购买后立即使用", "Dùng ngay sau khi mua"});
AllLanguages::Texts AllLanguages::shopNotEnough = L({"Not enough coin", "Недостаточно монет", "Pas assez de pièces", "Nicht genug Münzen", "No tienes suficientes monedas", "Moedas insuficientes", "لا توجد عملات كافية", "コインが足りません", "코인이 부족합니다", "金币不足", "Không đủ xu"});
AllLanguages::Texts AllLanguages::shopMaxLevel = L({"Maximum level", "Максимальный уровень", "Niveau maximum", "Maximale Stufe", "Nivel máximo", "Nível máximo", "أقصى مستوى", "最大レベル", "최대 레벨", "已达最高等级", "Cấp tối đa"});
AllLanguages::Texts AllLanguages::shopMaxNumber = L({"Maximum number", "Максимальное количество", "Quantité maximum", "Maximale Anzahl", "Cantidad máxima", "Quantidade máxima", "أقصى عدد", "最大所持数", "최대 수량", "已达最大数量", "Số lượng tối đa"});
// This name, shopHeadStart and shopScoreBooster are copied into otherNameItemBonus further down.
// They have to be defined before that list, or it would copy them before they are filled. A new
// wording here also shows up among the prize names.
AllLanguages::Texts AllLanguages::shopHoverboard = L({"HOVERBOARD", "ХОВЕРБОРД", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "HOVERBOARD", "اللوح الطائر", "ホバーボード", "호버보드", "悬浮滑板", "VÁN BAY"});
AllLanguages::Texts AllLanguages::shopChestBox = L({"CHEST BOX", "СУНДУК", "COFFRE", "TRUHE", "COFRE", "BAÚ", "صندوق الكنز", "宝箱", "보물 상자", "宝箱", "RƯƠNG BÁU"});
AllLanguages::Texts AllLanguages::shopHeadStart = L({"HEADSTART", "БЫСТРЫЙ СТАРТ", "DÉPART ÉCLAIR", "SCHNELLSTART", "SALIDA RÁPIDA", "LARGADA RÁPIDA", "انطلاقة سريعة", "スタートダッシュ", "스타트 대시", "冲刺起跑", "KHỞI ĐẦU NHANH"});
AllLanguages::Texts AllLanguages::shopScoreBooster = L({"SCOREBOOSTER", "УСИЛИТЕЛЬ ОЧКОВ", "BOOST DE SCORE", "PUNKTEBOOSTER", "POTENCIADOR DE PUNTOS", "IMPULSO DE PONTOS", "معزز النقاط", "スコアブースター", "점수 부스터", "分数加成", "TĂNG ĐIỂM"});
AllLanguages::Texts AllLanguages::shopJetpack = L({"JETPACK", "ДЖЕТПАК", "JETPACK", "JETPACK", "JETPACK", "JETPACK", "حقيبة نفاثة", "ジェットパック", "제트팩", "喷气背包", "BALO PHẢN LỰC"});
AllLanguages::Texts AllLanguages::shopSneaker = L({"SUPER SNEAKER", "СУПЕРКРОССОВКИ", "SUPER BASKETS", "SUPER-SNEAKER", "SUPERZAPATILLAS", "SUPERTÊNIS", "حذاء خارق", "スーパースニーカー", "슈퍼 운동화", "超级跑鞋", "GIÀY SIÊU CẤP"});
AllLanguages::Texts AllLanguages::shopCoinMagnet = L({"COIN MAGNET", "МАГНИТ ДЛЯ МОНЕТ", "AIMANT À PIÈCES", "MÜNZMAGNET", "IMÁN DE MONEDAS", "ÍMÃ DE MOEDAS", "مغناطيس العملات", "コインマグネット", "코인 자석", "金币磁铁", "NAM CHÂM HÚT XU"});
// The figure agrees with the xpoint case in HeroController::RunFunctionItem, which adds the
// current multiplier to itself, so 3 becomes 6. If that rule changes, the name has to change in
// each language.
AllLanguages::Texts AllLanguages::shop2xMultiplier = L({"2X MULTIPLIER", "МНОЖИТЕЛЬ 2X", "MULTIPLICATEUR 2X", "2X-MULTIPLIKATOR", "MULTIPLICADOR 2X", "MULTIPLICADOR 2X", "مضاعف 2X", "2Xマルチプライヤー", "2X 멀티플라이어", "2X 倍增器", "HỆ SỐ NHÂN 2X"});
// Stands without an article here, but sentences need one: French and Spanish treat the word as
// feminine (la), Portuguese too (a), and German as neuter (das). The tutorial and shop texts
// follow this, so new sentences should as well.
AllLanguages::Texts AllLanguages::shopHoverbike = L({"HOVERBIKE", "ХОВЕРБАЙК", "HOVERBIKE", "HOVERBIKE", "HOVERBIKE", "HOVERBIKE", "الدراجة الطائرة", "ホバーバイク", "호버바이크", "悬浮摩托", "XE BAY"});
AllLanguages::Texts AllLanguages::shopDetailUpgrades = L({"Increase time to use", "Увеличивает время действия", "Augmente la durée d'effet", "Verlängert die Wirkungsdauer", "Aumenta la duración", "Aumenta a duração", "يزيد مدة الاستخدام", "効果時間がアップ", "사용 시간 증가", "延长使用时间", "Tăng thời gian sử dụng"});
// Explains what the board does, not how to start it. The double tap is described in
// playUseHoverboard and in the third entry of otherInfoItemBonus.
AllLanguages::Texts AllLanguages::shopDetailHoverboard = L({
    "If you hit an object while riding a hoverboard, your run won't end.",
    "Если на ховерборде врежешься в препятствие, забег не закончится.",
    "Si tu heurtes un obstacle en hoverboard, ta course continue.",
    "Wenn du auf dem Hoverboard gegen ein Hindernis prallst, ist dein Lauf nicht vorbei.",
    "Si chocas con algo mientras vas en hoverboard, tu carrera no termina.",
    "Se você bater em algo enquanto estiver no hoverboard, sua corrida não termina.",
    "إذا اصطدمت بعائق أثناء ركوب اللوح الطائر، فلن تنتهي جولتك.",
    "ホバーボードに乗っている間は、障害物にぶつかってもランが終わりません。",
    "호버보드를 타는 중에는 장애물에 부딪혀도 달리기가 끝나지 않습니다.",
    "乘坐悬浮滑板时撞到障碍物，奔跑也不会结束。",
    "Nếu va phải vật cản khi đang đi ván bay, lượt chạy của bạn sẽ không kết thúc.",
});
// Names coins, keys and hoverboards as examples and leaves the list open, in Chinese for instance
// with 等. A new kind of prize therefore does not force a change, but removing one of the three
// named kinds does.
AllLanguages::Texts AllLanguages::shopDetailChestbox = L({
    "It is a mystery gift box, with ramdom prizes inside, such as, coins, keys, hoverboards and more.",
    "Сундук с сюрпризом: внутри случайные призы — монеты, ключи, ховерборды и многое другое.",
    "Un coffre mystère rempli de prix aléatoires : pièces, clés, hoverboards et plus encore.",
    "Eine geheimnisvolle Truhe mit zufälligen Preisen: Münzen, Schlüssel, Hoverboards und mehr.",
    "Un cofre misterioso con premios aleatorios: monedas, llaves, hoverboards y más.",
    "Um baú misterioso com prêmios aleatórios: moedas, chaves, hoverboards e muito mais.",
    "صندوق كنز غامض يحتوي على جوائز عشوائية، مثل العملات والمفاتيح والألواح الطائرة وغيرها.",
    "ランダムな賞品が入った謎の宝箱。コイン、キー、ホバーボードなどが手に入ります。",
    "코인, 열쇠, 호버보드 등 랜덤 상품이 들어 있는 미스터리 보물 상자입니다.",
    "神秘宝箱，内含随机奖品，如金币、钥匙、悬浮滑板等。",
    "Rương báu bí ẩn chứa phần thưởng ngẫu nhiên như xu, chìa khóa, ván bay và nhiều thứ khác.",
});
// Describes the head start through the hoverbike, so it depends on that vehicle's name as well as
// on the item. The text is copied into otherInfoItemBonus, which is why it stands above that list
// and has to make sense both in the shop and as the note on a prize.
AllLanguages::Texts AllLanguages::shopDetailHeadstart = L({
    "Lets you use HOVERBIKE at any time.",
    "Позволяет сесть на ХОВЕРБАЙК в любой момент.",
    "Permet d'utiliser la HOVERBIKE à tout moment.",
    "Damit kannst du das HOVERBIKE jederzeit nutzen.",
    "Te permite usar la HOVERBIKE en cualquier momento.",
    "Permite usar a HOVERBIKE a qualquer momento.",
    "يتيح لك استخدام الدراجة الطائرة في أي وقت.",
    "いつでもホバーバイクを使えます。",
    "언제든지 호버바이크를 사용할 수 있습니다.",
    "可随时使用悬浮摩托。",
    "Cho phép dùng XE BAY bất cứ lúc nào.",
});
// The prize list has its own sentence for the booster and does not copy this one, so a change here
// does not reach the prize description.
AllLanguages::Texts AllLanguages::shopDetailScoreBooster = L({"Boost your score while running.", "Увеличивает очки во время забега.", "Booste ton score pendant la course.", "Steigert deine Punkte beim Laufen.", "Aumenta tus puntos mientras corres.", "Aumenta seus pontos durante a corrida.", "يعزز نقاطك أثناء الركض.", "走っている間スコアがアップ。", "달리는 동안 점수를 높여 줍니다.", "奔跑时提升你的得分。", "Tăng điểm khi đang chạy."});
AllLanguages::Texts AllLanguages::otherNewHighScore = L({"NEW HIGH SCORE", "НОВЫЙ РЕКОРД", "NOUVEAU RECORD", "NEUER REKORD", "NUEVO RÉCORD", "NOVO RECORDE", "نتيجة قياسية جديدة", "ハイスコア更新", "최고 점수 갱신", "新纪录", "KỶ LỤC MỚI"});
AllLanguages::Texts AllLanguages::otherTapContinue = L({"Tap to continue", "Нажми, чтобы продолжить", "Touche pour continuer", "Tippen zum Fortfahren", "Toca para continuar", "Toque para continuar", "انقر للمتابعة", "タップして続ける", "탭하여 계속", "点击继续", "Chạm để tiếp tục"});
AllLanguages::Texts AllLanguages::otherTapOpen = L({"Tap to open!", "Нажми, чтобы открыть!", "Touche pour ouvrir !", "Zum Öffnen tippen!", "¡Toca para abrir!", "Toque para abrir!", "انقر للفتح!", "タップして開けよう！", "탭하여 열기!", "点击打开！", "Chạm để mở!"});
// Does not mention the game by name. The name is in notifiTitle, so this text depends on the title
// to say which game is calling the player back.
AllLanguages::Texts AllLanguages::notifiContent = L({
    "You can be the best! Hurry back and put your skills at test!",
    "Стань номером один! Возвращайся скорее и проверь свои навыки!",
    "Deviens le numéro un ! Reviens vite mettre tes talents à l'épreuve !",
    "Werde die Nummer eins! Komm schnell zurück und stell dein Können auf die Probe!",
    "¡Conviértete en el número uno! Vuelve pronto y pon a prueba tus habilidades.",
    "Seja o número um! Volte logo e coloque suas habilidades à prova!",
    "يمكنك أن تكون الأفضل! عد بسرعة واختبر مهاراتك!",
    "キミならトップになれる！早く戻って腕前を試そう！",
    "당신이 최고가 될 수 있어요! 어서 돌아와서 실력을 시험해 보세요!",
    "你可以成为最强者！快回来挑战你的技术吧！",
    "Bạn có thể là người giỏi nhất! Hãy nhanh quay lại và thử thách kỹ năng của mình!",
});

// Hero names stay as they are; the labels, origins and hobbies are translated.
std::vector<AllLanguages::Texts> AllLanguages::heroInfoHero = {
    Lines({Field(kName, Untranslated("Max")), kMale,
           L({"Europian", "Европеец", "Européen", "Europäer", "Europeo", "Europeu", "أوروبي", "ヨーロッパ出身", "유럽 출신", "欧洲人", "Người châu Âu"}),
           kAge14, Field(kHeight, Cm(145)), Field(kBodyWeight, Kg("45")),
           Field(kHobbies, L({"Parkour", "Паркур", "Parkour", "Parkour", "Parkour", "Parkour", "الباركور", "パルクール", "파쿠르", "跑酷", "Parkour"}))}),
    Lines({Field(kName, Untranslated("Stella")), kFemale,
           L({"Hispanic", "Латиноамериканка", "Hispanique", "Hispanoamerikanerin", "Hispana", "Hispânica", "لاتينية", "ヒスパニック系", "히스패닉계", "拉丁裔", "Người gốc Latinh"}),
           kAge13, Field(kHeight, Cm(140)), Field(kBodyWeight, Kg("40")),
           Field(kHobbies, L({"Dancing", "Танцы", "Danse", "Tanzen", "Bailar", "Dança", "الرقص", "ダンス", "댄스", "跳舞", "Nhảy múa"}))}),
    Lines({Field(kName, Untranslated("Tadita")), kFemale,
           L({"Native American", "Коренная американка", "Amérindienne", "Amerikanische Ureinwohnerin", "Nativa americana", "Nativa americana",
              "أمريكية أصلية", "ネイティブアメリカン", "아메리카 원주민", "美洲原住民", "Người Mỹ bản địa"}),
           kAge13, Field(kHeight, Cm(148)), Field(kBodyWeight, Kg("43")),
           Field(kHobbies, L({"Running", "Бег", "Course à pied", "Laufen", "Correr", "Corrida", "الجري", "ランニング", "달리기", "跑步", "Chạy bộ"}))}),
    Lines({Field(kName, Untranslated("Akio")), kMale,
           L({"Japanese", "Японец", "Japonais", "Japaner", "Japonés", "Japonês", "ياباني", "日本人", "일본인", "日本人", "Người Nhật"}),
           kAge14, Field(kHeight, Cm(138)), Field(kBodyWeight, Kg("38")),
           Field(kHobbies, L({"Martial Arts", "Боевые искусства", "Arts martiaux", "Kampfsport", "Artes marciales", "Artes marciais", "الفنون القتالية", "武道", "무술", "武术", "Võ thuật"}))}),
    Lines({Field(kName, Untranslated("Runubis")),
           L({"Origin Egypt", "Родом из Египта", "Origine : Égypte", "Herkunft: Ägypten", "Origen: Egipto", "Origem: Egito", "الأصل: مصر", "出身：エジプト", "출신: 이집트", "来自埃及", "Nguồn gốc: Ai Cập"}),
           Field(kHeight, Cm(150)), Field(kBodyWeight, Kg("48")),
           Field(kHobbies, L({"Mystical Adventures", "Мистические приключения", "Aventures mystiques", "Mystische Abenteuer", "Aventuras místicas", "Aventuras místicas",
                              "المغامرات الغامضة", "神秘的な冒険", "신비로운 모험", "神秘冒险", "Phiêu lưu huyền bí"}))}),
    Lines({Field(kName, Untranslated("Rock Star")), kAmerican, Field(kHeight, Cm(140)), Field(kBodyWeight, Kg("40")),
           Field(kHobbies, L({"Rock music", "Рок-музыка", "Musique rock", "Rockmusik", "Música rock", "Rock", "موسيقى الروك", "ロック", "록 음악", "摇滚乐", "Nhạc rock"}))}),
    Lines({Field(kName, Untranslated("Kiki")), kAmerican, Field(kHeight, Cm(145)), Field(kBodyWeight, Kg("42")),
           Field(kHobbies, L({"Loves to Party", "Тусовки", "Faire la fête", "Partys feiern", "Ir de fiesta", "Festas", "الحفلات", "パーティー", "파티", "派对", "Tiệc tùng"}))}),
};
// The order matters: SkisController::noteSkis is an index into this list, where 0 is Tourister
// 2000 and 1 is Outspace SL. A new board therefore belongs at the end, because one inserted
// earlier would give each later board its neighbour's card. Each call expands to a card in all
// languages, so the arguments are the only thing to edit: name, length, width, and weight as text
// with a point.
std::vector<AllLanguages::Texts> AllLanguages::heroInfoHoverboard = {
    Hoverboard("Tourister 2000", 75, 24, "2.0"),      Hoverboard("Outspace SL", 70, 22, "2.5"),
    Hoverboard("Splitex G Force", 65, 20, "1.5"),     Hoverboard("Speedster", 80, 26, "2.2"),
    Hoverboard("Impedus Magnus", 82, 30, "2.5"),      Hoverboard("Hunny Bunny", 78, 25, "1.8"),
    Hoverboard("Rock Guitar", 88, 23, "2.1"),         Hoverboard("Gold Wings of Horus", 80, 28, "0.5"),
    Hoverboard("Kareta", 75, 40, "3.5"),              Hoverboard("Turbo GX Sport", 80, 50, "3.8"),
};
// Mystery-box prizes share their names and descriptions with the shop where the shop sells the same thing.
std::vector<AllLanguages::Texts> AllLanguages::otherNameItemBonus = {
    L({"COIN PACKAGE", "НАБОР МОНЕТ", "PACK DE PIÈCES", "MÜNZPAKET", "PAQUETE DE MONEDAS", "PACOTE DE MOEDAS", "حزمة عملات", "コインパック", "코인 패키지", "金币礼包", "GÓI XU"}),
    L({"KEY PACKAGE", "НАБОР КЛЮЧЕЙ", "PACK DE CLÉS", "SCHLÜSSELPAKET", "PAQUETE DE LLAVES", "PACOTE DE CHAVES", "حزمة مفاتيح", "キーパック", "열쇠 패키지", "钥匙礼包", "GÓI CHÌA KHÓA"}),
    AllLanguages::shopHoverboard,
    AllLanguages::shopHeadStart,
    AllLanguages::shopScoreBooster,
};
// Runs parallel to otherNameItemBonus: coins, keys, hoverboard, head start and score booster, at
// positions 0 to 4. L checks the number of languages inside an entry but not the number or order
// of the prizes, so a prize added, removed or moved here needs the same change there. Otherwise a
// name would appear with another prize's description.
std::vector<AllLanguages::Texts> AllLanguages::otherInfoItemBonus = {
    L({"You can use it to shop for items and upgrades.", "Трать их на предметы и улучшения в магазине.", "Utilise-les pour acheter des objets et des améliorations.",
       "Damit kaufst du Gegenstände und Upgrades.", "Úsalas para comprar objetos y mejoras.", "Use-as para comprar itens e melhorias.",
       "استخدمها لشراء العناصر والترقيات.", "アイテムやアップグレードの購入に使えます。", "아이템과 업그레이드를 구매할 때 사용할 수 있습니다.",
       "可用于购买道具和升级。", "Dùng để mua vật phẩm và nâng cấp."}),
    L({"Helps you revive when you crash.", "Помогают продолжить забег после столкновения.", "Permettent de repartir après un crash.",
       "Damit läufst du nach einem Crash weiter.", "Te ayudan a revivir cuando te estrellas.", "Ajudam você a reviver quando bate.",
       "تساعدك على مواصلة الركض بعد الاصطدام.", "クラッシュしたときに復活できます。", "부딪혔을 때 부활할 수 있게 해 줍니다.",
       "撞到障碍时可用于复活。", "Giúp bạn hồi sinh khi va chạm."}),
    L({"Double-click to use when you are running.", "Нажми дважды во время забега, чтобы использовать.", "Touche deux fois pendant la course pour l'utiliser.",
       "Beim Laufen doppeltippen, um es zu nutzen.", "Toca dos veces mientras corres para usarlo.", "Toque duas vezes durante a corrida para usar.",
       "انقر مرتين أثناء الركض لاستخدامه.", "走行中にダブルタップで使用できます。", "달리는 중에 두 번 탭하여 사용하세요.",
       "奔跑时双击即可使用。", "Chạm hai lần khi đang chạy để sử dụng."}),
    AllLanguages::shopDetailHeadstart,
    L({"Boost your score on the go.", "Увеличивает очки прямо на бегу.", "Booste ton score en pleine course.", "Steigert deine Punkte unterwegs.",
       "Aumenta tus puntos sobre la marcha.", "Aumenta seus pontos em plena corrida.", "يعزز نقاطك أثناء الركض.", "走りながらスコアをアップ。",
       "달리면서 점수를 높여 줍니다.", "随时提升你的得分。", "Tăng điểm ngay khi đang chạy."}),
};

namespace {
// Converts the reward to text once for all languages. It has to stand above menuNoteInvite, which
// reads it during initialisation; placed below, the string would not exist yet. The amount comes
// from Modules, so a new value changes the sentence without an edit to the translations.
const std::string kInviteCoins = std::to_string(Modules::coinBonusInvite);
}  // namespace

// Each language puts the amount where its grammar wants it. If the reward were 100, English would
// show (100 coins/ friend), while Japanese has the words for each friend in front of the number
// and the coins right after it. Brackets and number lie inside the colour tags, and Japanese and
// Chinese use full-width brackets. A rewording must keep kInviteCoins, or the amount disappears
// from that language.
AllLanguages::Texts AllLanguages::menuNoteInvite = L({
    "Send out invitations to your friends <color=green>(" + kInviteCoins + " coins/ friend)</color>. The more friends you invite, the more coins you will get.",
    "Отправь приглашения друзьям <color=green>(" + kInviteCoins + " монет за друга)</color>. Чем больше друзей пригласишь, тем больше монет получишь.",
    "Envoie des invitations à tes amis <color=green>(" + kInviteCoins + " pièces par ami)</color>. Plus tu invites d'amis, plus tu gagnes de pièces.",
    "Lade deine Freunde ein <color=green>(" + kInviteCoins + " Münzen pro Freund)</color>. Je mehr Freunde du einlädst, desto mehr Münzen bekommst du.",
    "Envía invitaciones a tus amigos <color=green>(" + kInviteCoins + " monedas por amigo)</color>. Cuantos más amigos invites, más monedas conseguirás.",
    "Envie convites para seus amigos <color=green>(" + kInviteCoins + " moedas por amigo)</color>. Quanto mais amigos você convidar, mais moedas vai ganhar.",
    "أرسل دعوات إلى أصدقائك <color=green>(" + kInviteCoins + " عملة لكل صديق)</color>. كلما دعوت أصدقاء أكثر، حصلت على عملات أكثر.",
    "友達に招待を送ろう<color=green>（友達ひとりにつき" + kInviteCoins + "コイン）</color>。招待する友達が多いほど、もらえるコインも増えます。",
    "친구에게 초대장을 보내세요 <color=green>(친구당 " + kInviteCoins + " 코인)</color>. 친구를 많이 초대할수록 더 많은 코인을 받을 수 있어요.",
    "向好友发送邀请<color=green>（每位好友 " + kInviteCoins + " 金币）</color>。邀请的好友越多，获得的金币就越多。",
    "Gửi lời mời đến bạn bè <color=green>(" + kInviteCoins + " xu/ người bạn)</color>. Mời càng nhiều bạn, bạn càng nhận được nhiều xu.",
});
// The name is joined in when the statics are initialised, so gameName must already hold its value,
// and a later change would not reach the text. Each entry begins with the name, but what follows
// differs: Japanese attaches は without a space, while Chinese and Vietnamese leave one. The Korean
// 은 is the form used after a consonant, and a name ending in a vowel takes 는, so look at this
// entry when the name changes.
AllLanguages::Texts AllLanguages::menuInforDetail = L({
    gameName + " is a fun, addicting, endless running game.",
    gameName + " — весёлый бесконечный раннер, от которого невозможно оторваться.",
    gameName + " est un jeu de course infinie amusant et addictif.",
    gameName + " ist ein spaßiges Endlos-Laufspiel mit Suchtfaktor.",
    gameName + " es un juego de carreras infinitas divertido y adictivo.",
    gameName + " é um jogo de corrida infinita divertido e viciante.",
    gameName + " لعبة جري لا نهائية ممتعة ومسببة للإدمان.",
    gameName + "は、楽しくてやみつきになるエンドレスランゲームです。",
    gameName + "은 재미있고 중독성 있는 무한 달리기 게임입니다.",
    gameName + " 是一款有趣又上瘾的无尽跑酷游戏。",
    gameName + " là trò chơi chạy vô tận vui nhộn và gây nghiện.",
});
// The second half of the share message. After a score of 1200, English continues with points, the
// game's name and a question to the reader. The Japanese, Korean and Chinese entries leave the
// name out because menuInforStart already has it there, and adding it here would show it twice.
// Neither half has a space at the joint, so the spacing around the score is not decided by these
// texts.
AllLanguages::Texts AllLanguages::menuInforEnd = L({
    "points, in " + gameName + ", what about you?",
    "очков в " + gameName + ", а у тебя?",
    "points dans " + gameName + ", et toi ?",
    "Punkte in " + gameName + " erreicht, und du?",
    "puntos en " + gameName + ", ¿y tú?",
    "pontos no " + gameName + ", e você?",
    "نقطة في " + gameName + "، وأنت؟",
    "点を獲得！あなたは？",
    "점을 기록했어요. 당신은요?",
    "分，你呢？",
    "điểm trong " + gameName + ", còn bạn thì sao?",
});
// Repeats the name for each language instead of keeping one string, so the title can be read with
// the same language index as notifiContent.
AllLanguages::Texts AllLanguages::notifiTitle = Untranslated(gameName);

// Menu texts of our own.
AllLanguages::Texts AllLanguages::menuTagline = L({"CITY RUN", "ГОРОДСКОЙ ЗАБЕГ", "COURSE EN VILLE", "STADTLAUF", "CARRERA URBANA",
                                                   "CORRIDA URBANA", "جري في المدينة", "シティラン", "시티 런", "城市跑酷",
                                                   "CHẠY PHỐ"});

// The house adverts between runs.
AllLanguages::Texts AllLanguages::adsHouseRace = L({"RACE A FRIEND", "ГОНКА С ДРУГОМ", "DÉFIE UN AMI", "FORDERE EINEN FREUND", "RETA A UN AMIGO", "DESAFIE UM AMIGO", "سابق صديقًا", "友だちとレース", "친구와 레이스", "和好友赛跑", "ĐUA CÙNG BẠN"});
// Belongs to the title in adsHouseRace, and both are read at the same language position. The line
// promises a bonus to the last runner left but gives no amount, so the size of that bonus can
// change freely.
AllLanguages::Texts AllLanguages::adsHouseRaceLine = L({"Two runners, one city. The last one standing wins the bonus.", "Два бегуна, один город. Последний на ногах получает бонус.", "Deux coureurs, une ville. Le dernier debout gagne le bonus.", "Zwei Läufer, eine Stadt. Wer zuletzt noch läuft, gewinnt den Bonus.", "Dos corredores, una ciudad. El último en pie gana el premio.", "Dois corredores, uma cidade. O último de pé ganha o bônus.", "عدّاءان ومدينة واحدة. آخر من يبقى يفوز بالمكافأة.", "ふたりのランナー、ひとつの街。最後まで走った方がボーナス獲得！", "두 명의 러너, 하나의 도시. 끝까지 달린 사람이 보너스를 받아요.", "两名跑者，一座城市。坚持到最后的人赢得奖励。", "Hai người chạy, một thành phố. Ai trụ lại cuối cùng nhận thưởng."});
AllLanguages::Texts AllLanguages::adsHouseHero = L({"NEW HEROES", "НОВЫЕ ГЕРОИ", "NOUVEAUX HÉROS", "NEUE HELDEN", "NUEVOS HÉROES", "NOVOS HERÓIS", "أبطال جدد", "新しいヒーロー", "새로운 영웅", "新英雄", "ANH HÙNG MỚI"});
// Sends the player to the hero page by name and promises both a runner and a board there. If that
// page is renamed or the boards move elsewhere, this line has to follow.
AllLanguages::Texts AllLanguages::adsHouseHeroLine = L({"Pick a new runner and a hoverboard of your own in the hero page.", "Выбери нового бегуна и свой ховерборд на странице героев.", "Choisis un nouveau coureur et ton hoverboard dans la page des héros.", "Wähle auf der Heldenseite einen neuen Läufer und dein eigenes Hoverboard.", "Elige un nuevo corredor y tu propio hoverboard en la página de héroes.", "Escolha um novo corredor e seu próprio hoverboard na página de heróis.", "اختر عدّاءً جديدًا ولوحًا طائرًا خاصًا بك في صفحة الأبطال.", "ヒーローページで新しいランナーとホバーボードを選ぼう。", "영웅 페이지에서 새 러너와 나만의 호버보드를 골라 보세요.", "在英雄页面挑选新跑者和专属悬浮滑板。", "Chọn người chạy mới và ván bay riêng trong trang anh hùng."});
AllLanguages::Texts AllLanguages::adsHouseShop = L({"POWER UP!", "УСИЛЬСЯ!", "BOOSTE-TOI !", "MACH DICH STÄRKER!", "¡MEJÓRATE!", "FIQUE MAIS FORTE!", "قوِّ نفسك!", "パワーアップ！", "파워 업!", "强化升级！", "TĂNG SỨC MẠNH!"});
// Longer is meant as lasting longer, in line with shopDetailUpgrades. Japanese, Korean, Chinese
// and Vietnamese say this outright, and a new translation should too, so that nobody reads it as
// the size of the magnet.
AllLanguages::Texts AllLanguages::adsHouseShopLine = L({"Longer magnets, stronger jumpers and head starts wait in the shop.", "Долгие магниты, мощные прыжки и ускорители ждут в магазине.", "Aimants plus longs, sauts plus forts et départs rapides t'attendent au magasin.", "Längere Magnete, stärkere Sprünge und Frühstarts warten im Laden.", "Imanes más largos, saltos más fuertes y salidas rápidas te esperan en la tienda.", "Ímãs mais longos, saltos mais fortes e largadas rápidas esperam na loja.", "مغناطيس أطول وقفزات أقوى وانطلاقات سريعة بانتظارك في المتجر.", "長持ちマグネット、強力ジャンプ、ヘッドスタートがショップで待ってるよ。", "더 오래가는 자석, 더 강한 점프, 헤드 스타트가 상점에서 기다려요.", "更持久的磁铁、更强的弹跳和起跑加速都在商店等你。", "Nam châm lâu hơn, nhảy mạnh hơn và khởi đầu nhanh đang chờ trong cửa hàng."});
AllLanguages::Texts AllLanguages::adsSponsorSlogan = L({"Run further. Land softer.", "Беги дальше. Приземляйся мягче.", "Cours plus loin. Atterris en douceur.", "Weiter laufen. Weicher landen.", "Corre más lejos. Aterriza más suave.", "Corra mais longe. Aterrisse mais suave.", "اركض أبعد. اهبط بنعومة.", "もっと遠くへ。もっと静かに着地。", "더 멀리 달리고, 더 부드럽게 착지하세요.", "跑得更远，落得更轻。", "Chạy xa hơn. Tiếp đất êm hơn."});
// The punctuation belongs to the text and differs by language: Spanish opens the question with ¿,
// Arabic ends it with a mirrored mark, and Japanese and Chinese use the full-width one. Code that
// shows the question should add none of its own.
AllLanguages::Texts AllLanguages::menuQuitAsk = L({"Leave the game now?", "Выйти из игры сейчас?", "Quitter le jeu maintenant ?", "Das Spiel jetzt verlassen?", "¿Salir del juego ahora?", "Sair do jogo agora?", "هل تريد مغادرة اللعبة الآن؟", "ゲームを終了しますか？", "지금 게임을 종료할까요?", "现在退出游戏吗？", "Thoát trò chơi ngay bây giờ?"});
AllLanguages::Texts AllLanguages::menuQuit = L({"QUIT", "ВЫЙТИ", "QUITTER", "BEENDEN", "SALIR", "SAIR", "خروج", "終了", "종료", "退出", "THOÁT"});

// Holds generated names, not words to show: en-Title comes first and vi-Title last. The fonts have
// to exist under exactly these names. listFontLangB is made in the same way with Body, so a new
// language code needs a font for both roles.
AllLanguages::Texts AllLanguages::listFontLangA = Fonts("Title");
AllLanguages::Texts AllLanguages::listFontLangB = Fonts("Body");

// Starts without entries, unlike the lists above, so a language index is not valid for it until
// something has filled it.
std::vector<std::string> AllLanguages::listIconLang;

}  // namespace zv
