// The race lobby's texts, in the order of every list: en, ru, fr, de, es, pt, ar, ja, ko, zh, vi.
#include <iterator>

#include "localisation/all_languages.h"

namespace zv {
namespace {

using Texts = AllLanguages::Texts;

// Taking the array by reference lets the compiler work out N from the braced list at each call, so
// the lists below carry no count. Each literal first becomes a std::string in a temporary array
// that lives until the full call expression ends, and the returned vector holds its own copies.
// The unnamed namespace keeps this helper local to the source file, so another file can define its
// own L without a clash.
template <size_t N>
Texts L(const std::string (&entries)[N]) {
  // Stops the build when a list is too short or too long. Losing the comma between two literals
  // makes the compiler join them into one entry, so N becomes 10 and 10 == 11 fails here. Two
  // swapped languages still compile, because the count is checked and the order is not.
  static_assert(N == AllLanguages::kLanguageCount, "a text needs exactly one entry per language");
  // Copies the entries in list order, which turns the position in the list into the language
  // index.
  return Texts(std::begin(entries), std::end(entries));
}

}  // namespace

// Position is the only link between an entry and its language: index 0 is English, index 3 gives
// "RENNRÄUME" and index 10 "PHÒNG ĐUA". The lists are filled during dynamic initialisation, whose
// order across source files the language leaves open, so a static initialiser in another file must
// not count on them being ready.
Texts AllLanguages::lobbyTitle = L({"RACE ROOMS", "КОМНАТЫ ГОНОК", "SALLES DE COURSE", "RENNRÄUME", "SALAS DE CARRERA",
                                    "SALAS DE CORRIDA", "غرف السباق", "レースルーム", "레이스 방", "比赛房间", "PHÒNG ĐUA"});
// Russian, French, German and Spanish address the player in the familiar form here and in the
// notices below, so a new text should keep that tone.
Texts AllLanguages::lobbyNamePlay = L({"Your name", "Твоё имя", "Ton nom", "Dein Name", "Tu nombre", "Seu nome", "اسمك",
                                       "あなたの名前", "이름", "你的名字", "Tên của bạn"});
// The two field labels are in sentence case, while the button texts below use capitals in the
// scripts that have them.
Texts AllLanguages::lobbyNameRoom = L({"Room name", "Название комнаты", "Nom de la salle", "Raumname", "Nombre de la sala",
                                       "Nome da sala", "اسم الغرفة", "ルーム名", "방 이름", "房间名称", "Tên phòng"});
Texts AllLanguages::lobbyCreate = L({"CREATE", "СОЗДАТЬ", "CRÉER", "ERSTELLEN", "CREAR", "CRIAR", "إنشاء", "作成", "만들기",
                                     "创建", "TẠO"});
Texts AllLanguages::lobbyJoinRandom = L({"RANDOM", "СЛУЧАЙНО", "AU HASARD", "ZUFÄLLIG", "ALEATORIO", "ALEATÓRIO", "عشوائي",
                                         "ランダム", "무작위", "随机", "NGẪU NHIÊN"});
// Spanish and Portuguese share the same word, yet both entries must stay: removing one as a
// duplicate would move Arabic and everything after it down by one index.
Texts AllLanguages::lobbyKick = L({"KICK", "ВЫГНАТЬ", "EXCLURE", "RAUSWERFEN", "EXPULSAR", "EXPULSAR", "طرد", "退出させる",
                                   "내보내기", "踢出", "ĐUỔI"});
// English at index 0 and German at index 3 are equal here for the same reason as above, one slot
// per language.
Texts AllLanguages::lobbyStart = L({"START", "СТАРТ", "DÉPART", "START", "EMPEZAR", "COMEÇAR", "ابدأ", "スタート", "시작",
                                    "开始", "BẮT ĐẦU"});
// Arabic entries are stored in reading order, so the exclamation mark is the last character of the
// literal even where an editor draws it on the left.
Texts AllLanguages::lobbyRoomNameTaken = L({
    "Room name already exists, please enter another name!",
    "Комната с таким названием уже есть, введи другое!",
    "Ce nom de salle existe déjà, choisis-en un autre !",
    "Diesen Raumnamen gibt es schon, bitte wähle einen anderen!",
    "Ese nombre de sala ya existe, ¡escribe otro!",
    "Esse nome de sala já existe, digite outro!",
    "اسم الغرفة موجود بالفعل، يرجى إدخال اسم آخر!",
    "そのルーム名はすでにあります。別の名前を入力してください！",
    "이미 있는 방 이름이에요. 다른 이름을 입력하세요!",
    "房间名称已存在，请输入其他名称！",
    "Tên phòng đã tồn tại, hãy nhập tên khác!"});
// Unlike the refusals of one particular room, this one sends the player to create a room, since
// there is no other to pick.
Texts AllLanguages::lobbyNoRoomFound = L({
    "No room is found at this time, please create a new room!",
    "Сейчас нет свободных комнат, создай новую!",
    "Aucune salle pour l'instant, crée-en une nouvelle !",
    "Gerade ist kein Raum frei, erstelle einen neuen!",
    "No hay salas ahora mismo, ¡crea una nueva!",
    "Nenhuma sala no momento, crie uma nova!",
    "لا توجد غرفة الآن، يرجى إنشاء غرفة جديدة!",
    "今は空いているルームがありません。新しいルームを作ってください！",
    "지금은 방이 없어요. 새 방을 만드세요!",
    "当前没有房间，请创建新房间！",
    "Hiện chưa có phòng nào, hãy tạo phòng mới!"});
// This notice and the next two end with the same advice, to choose another room, and differ in the
// reason. Keeping them as separate texts lets the player learn whether the race has begun, the
// room is full or the room no longer exists.
Texts AllLanguages::lobbyRaceStarted = L({
    "The race was started in this room, please choose another room!",
    "В этой комнате гонка уже началась, выбери другую!",
    "La course a déjà commencé dans cette salle, choisis-en une autre !",
    "In diesem Raum läuft das Rennen schon, wähle einen anderen!",
    "La carrera ya empezó en esta sala, ¡elige otra!",
    "A corrida já começou nesta sala, escolha outra!",
    "بدأ السباق في هذه الغرفة، يرجى اختيار غرفة أخرى!",
    "このルームではレースが始まっています。別のルームを選んでください！",
    "이 방은 이미 레이스가 시작됐어요. 다른 방을 고르세요!",
    "该房间的比赛已开始，请选择其他房间！",
    "Phòng này đã bắt đầu đua, hãy chọn phòng khác!"});
Texts AllLanguages::lobbyRoomFull = L({
    "This room is full, please choose another room!",
    "Эта комната заполнена, выбери другую!",
    "Cette salle est pleine, choisis-en une autre !",
    "Dieser Raum ist voll, wähle einen anderen!",
    "Esta sala está llena, ¡elige otra!",
    "Esta sala está cheia, escolha outra!",
    "هذه الغرفة ممتلئة، يرجى اختيار غرفة أخرى!",
    "このルームは満員です。別のルームを選んでください！",
    "이 방은 꽉 찼어요. 다른 방을 고르세요!",
    "该房间已满，请选择其他房间！",
    "Phòng này đã đầy, hãy chọn phòng khác!"});
Texts AllLanguages::lobbyRoomGone = L({
    "This room is gone, please choose another room!",
    "Этой комнаты больше нет, выбери другую!",
    "Cette salle n'existe plus, choisis-en une autre !",
    "Diesen Raum gibt es nicht mehr, wähle einen anderen!",
    "Esta sala ya no existe, ¡elige otra!",
    "Esta sala não existe mais, escolha outra!",
    "هذه الغرفة لم تعد موجودة، يرجى اختيار غرفة أخرى!",
    "このルームはもうありません。別のルームを選んでください！",
    "이 방은 없어졌어요. 다른 방을 고르세요!",
    "该房间已不存在，请选择其他房间！",
    "Phòng này không còn nữa, hãy chọn phòng khác!"});
// Another room would not help without a connection, so this text asks the player to try later
// instead of choosing again.
Texts AllLanguages::lobbyOffline = L({
    "Not connected to the race service, please try again later!",
    "Нет связи с сервисом гонок, попробуй позже!",
    "Pas de connexion au service de course, réessaie plus tard !",
    "Keine Verbindung zum Rennserver, versuch es später noch einmal!",
    "Sin conexión con el servicio de carreras, ¡inténtalo más tarde!",
    "Sem conexão com o serviço de corrida, tente mais tarde!",
    "لا يوجد اتصال بخدمة السباق، يرجى المحاولة لاحقًا!",
    "レースサービスにつながっていません。あとでもう一度お試しください！",
    "레이스 서비스에 연결되지 않았어요. 나중에 다시 해 보세요!",
    "未连接到比赛服务，请稍后再试！",
    "Chưa kết nối được dịch vụ đua, hãy thử lại sau!"});
// The forbidden character is shown in quotes so that it is not read as punctuation. The straight
// quotes need a backslash inside the literal; the Japanese and Chinese entries use their own
// quotation marks and need none. The wording says just "a name", so it fits a player name as well
// as a room name.
Texts AllLanguages::lobbyNoJoiner = L({
    "A name cannot hold \";\"!",
    "Имя не может содержать \";\"!",
    "Un nom ne peut pas contenir \";\" !",
    "Ein Name darf kein \";\" enthalten!",
    "¡Un nombre no puede llevar \";\"!",
    "Um nome não pode conter \";\"!",
    "لا يمكن أن يحتوي الاسم على \";\"!",
    "名前に「;」は使えません！",
    "이름에는 \";\"를 쓸 수 없어요!",
    "名字不能包含“;”！",
    "Tên không được chứa \";\"!"});

// The display-name dialog the lobby opens, and the ranking tab when it has no rows.
Texts AllLanguages::nameTitle = L({"YOUR NAME", "ТВОЁ ИМЯ", "TON NOM", "DEIN NAME", "TU NOMBRE", "SEU NOME", "اسمك",
                                   "あなたの名前", "내 이름", "你的名字", "TÊN CỦA BẠN"});
// Tells the player that the name is public before it is saved, so the meaning has to survive any
// rewording.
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
// Japanese at index 7 and Chinese at index 9 are written alike, with Korean between them; both
// slots are needed.
Texts AllLanguages::nameSave = L({"SAVE", "СОХРАНИТЬ", "ENREGISTRER", "SPEICHERN", "GUARDAR", "SALVAR", "حفظ", "保存",
                                  "저장", "保存", "LƯU"});
Texts AllLanguages::nameSetting = L({"NAME", "ИМЯ", "NOM", "NAME", "NOMBRE", "NOME", "الاسم", "名前", "이름", "名字", "TÊN"});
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
// No maximum is quoted, so the wording stays true if the permitted length changes.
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
// Describes a ranking that has no rows, and the second sentence tells the player how to get onto
// it. A failed load has its own text below, so that a failure does not read as an empty board.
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
