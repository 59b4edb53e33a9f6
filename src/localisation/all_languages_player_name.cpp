// The display-name dialog's texts and the race ranking's states, in the order of every list:
// en, ru, fr, de, es, pt, ar, ja, ko, zh, vi.
#include <iterator>

#include "localisation/all_languages.h"

namespace zv {
namespace {

using Texts = AllLanguages::Texts;

// N is deduced from the braced list, so adding a text needs no count, just one literal per
// language. The vector is built from copies, because the temporary array of strings is gone once
// the initialisation is complete. Being in an unnamed namespace, the helper is visible in this
// source file alone.
template <size_t N>
Texts L(const std::string (&entries)[N]) {
  // The check runs at compile time: a new language means raising kLanguageCount and adding an
  // entry to each list, and any list left at 11 entries then fails to build. An empty literal
  // would still count as an entry.
  static_assert(N == AllLanguages::kLanguageCount, "a text needs exactly one entry per language");
  // The iterator pair keeps the order of the list, so entry 6 of the result is the Arabic text.
  return Texts(std::begin(entries), std::end(entries));
}

}  // namespace

Texts AllLanguages::nameTitle = L({"YOUR NAME", "ТВОЁ ИМЯ", "TON NOM", "DEIN NAME", "TU NOMBRE", "SEU NOME", "اسمك",
                                   "あなたの名前", "내 이름", "你的名字", "TÊN CỦA BẠN"});
// A full sentence rather than a label, and its length varies a good deal between languages, so the
// space for it should suit the longest entry and not the English one.
Texts AllLanguages::nameNote = L({
    "Other runners see this name on the boards and in races.",
    "Другие бегуны видят это имя в рейтингах и гонках.",
    "Les autres coureurs voient ce nom dans les classements et les courses.",
    "Andere Läufer sehen diesen Namen in den Ranglisten und Rennen.",
    "Los demás corredores ven este nombre en las clasificaciones y carreras.",
    "Os outros corredores veem este nome nos rankings e nas corridas.",
    "يرى العداؤون الآخرون هذا الاسم في لوحات الترتيب وفي السباقات.",
    "この名前はランキングとレースでほかのランナーに表示されます。",
    "다른 러너들이 순위표와 레이스에서 이 이름을 봐요.",
    "其他跑者会在排行榜和比赛中看到这个名字。",
    "Người chạy khác sẽ thấy tên này trên bảng xếp hạng và trong cuộc đua."});
Texts AllLanguages::nameSave = L({"SAVE", "СОХРАНИТЬ", "ENREGISTRER", "SPEICHERN", "GUARDAR", "SALVAR", "حفظ", "保存",
                                  "저장", "保存", "LƯU"});
Texts AllLanguages::nameSetting = L({"Name", "Имя", "Nom", "Name", "Nombre", "Nome", "الاسم", "名前", "이름", "名字", "Tên"});
Texts AllLanguages::nameEmpty = L({
    "Please type a name!",
    "Введи имя!",
    "Tape un nom !",
    "Gib einen Namen ein!",
    "¡Escribe un nombre!",
    "Digite um nome!",
    "يرجى كتابة اسم!",
    "名前を入力してください！",
    "이름을 입력하세요!",
    "请输入名字！",
    "Hãy nhập một cái tên!"});
// States the problem without naming a limit, so no number has to be kept in step in eleven
// languages.
Texts AllLanguages::nameTooLong = L({
    "That name is too long!",
    "Это имя слишком длинное!",
    "Ce nom est trop long !",
    "Dieser Name ist zu lang!",
    "¡Ese nombre es demasiado largo!",
    "Esse nome é longo demais!",
    "هذا الاسم طويل جدًا!",
    "名前が長すぎます！",
    "이름이 너무 길어요!",
    "名字太长了！",
    "Tên này quá dài!"});
// Separate from the length refusal, because a short name can still contain a line break and the
// player has to correct something different.
Texts AllLanguages::nameLineBreak = L({
    "A name must fit on one line!",
    "Имя должно быть в одну строку!",
    "Un nom doit tenir sur une seule ligne !",
    "Ein Name muss in eine Zeile passen!",
    "¡Un nombre debe caber en una línea!",
    "Um nome deve caber em uma linha!",
    "يجب أن يكون الاسم في سطر واحد!",
    "名前は1行にしてください！",
    "이름은 한 줄이어야 해요!",
    "名字必须在一行内！",
    "Tên phải nằm trên một dòng!"});
Texts AllLanguages::rankingEmpty = L({
    "No racers ranked yet. Win a race to be the first!",
    "В рейтинге пока никого. Выиграй гонку первым!",
    "Personne au classement pour l'instant. Gagne une course le premier !",
    "Noch niemand in der Rangliste. Gewinne als Erster ein Rennen!",
    "Aún no hay nadie en la clasificación. ¡Gana una carrera el primero!",
    "Ainda não há ninguém no ranking. Vença uma corrida primeiro!",
    "لا يوجد متسابقون في الترتيب بعد. اربح سباقًا لتكون الأول!",
    "まだランキングに誰もいません。最初にレースに勝とう！",
    "아직 순위에 아무도 없어요. 먼저 레이스에서 이겨 보세요!",
    "排行榜上还没有人。赢一场比赛成为第一！",
    "Chưa có ai trên bảng xếp hạng. Hãy thắng một cuộc đua đầu tiên!"});
// Asks the player to come back later, whereas the empty ranking above invites them to win a race;
// swapping the two would give the wrong advice.
Texts AllLanguages::rankingError = L({
    "The ranking could not be loaded, please try again later!",
    "Не удалось загрузить рейтинг, попробуй позже!",
    "Impossible de charger le classement, réessaie plus tard !",
    "Die Rangliste konnte nicht geladen werden, versuch es später noch einmal!",
    "No se pudo cargar la clasificación, ¡inténtalo más tarde!",
    "Não foi possível carregar o ranking, tente mais tarde!",
    "تعذّر تحميل الترتيب، يرجى المحاولة لاحقًا!",
    "ランキングを読み込めませんでした。あとでもう一度お試しください！",
    "순위를 불러오지 못했어요. 나중에 다시 해 보세요!",
    "无法加载排行榜，请稍后再试！",
    "Không tải được bảng xếp hạng, hãy thử lại sau!"});

}  // namespace zv
