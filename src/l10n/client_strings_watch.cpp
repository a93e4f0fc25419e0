/*
 * Holds the order watch's texts in eleven languages: its settings, its notices about new results,
 * the marking of results as seen, and the tray's entries. The rows are plain constants that
 * clientStrings joins with the other areas. When the map of a language is built, each row gives
 * its key and the one text at that language's position. Nothing checks that a text is in the
 * language its position stands for, so a row must keep all eleven texts in the same order. Four
 * rows carry a %1, for a count or the balance, and it appears in each of their translations.
 */
#include "l10n/client_strings.h"

namespace orvo::l10n {
namespace {

// Order of each row: es, en, pt, fr, de, ru, zh, ar, tr, vi, bn.
constexpr ClientEntry kEntries[] = {
    {"watch.section",
     {"Notificaciones", "Notifications", "Notificações", "Alertes", "Benachrichtigungen",
      "Уведомления", "通知", "الإشعارات", "Bildirimler", "Thông báo", "বিজ্ঞপ্তি"}},
    {"watch.notify_switch",
     {"Avisarme cuando llegue el resultado de un pedido", "Notify me when an order result arrives",
      "Avisar quando chegar o resultado de um pedido",
      "M'avertir quand le résultat d'une commande arrive",
      "Benachrichtigen, wenn ein Auftragsergebnis eintrifft",
      "Сообщать, когда придёт результат заказа", "订单结果到达时通知我",
      "أعلمني عند وصول نتيجة طلب", "Sipariş sonucu geldiğinde bildir",
      "Thông báo khi có kết quả đơn hàng", "অর্ডারের ফলাফল এলে আমাকে জানান"}},
    {"watch.interval",
     {"Intervalo de comprobación, minutos", "Check interval, minutes",
      "Intervalo de verificação, minutos", "Intervalle de vérification, minutes",
      "Prüfintervall, Minuten", "Интервал проверки, минуты", "检查间隔（分钟）",
      "فترة التحقق بالدقائق", "Kontrol aralığı, dakika", "Khoảng kiểm tra (phút)",
      "যাচাইয়ের বিরতি (মিনিট)"}},
    {"watch.notice_several",
     {"%1 resultados de pedidos", "%1 order results", "%1 resultados de pedidos",
      "%1 résultats de commandes", "%1 Auftragsergebnisse", "Результаты заказов: %1",
      "%1 个订单结果", "نتائج %1 طلبات", "%1 sipariş sonucu", "%1 kết quả đơn hàng",
      "%1টি অর্ডারের ফলাফল"}},
    {"watch.notice_more",
     {"y %1 más", "and %1 more", "e mais %1", "et %1 de plus", "und %1 weitere", "и ещё %1",
      "还有 %1 个", "و%1 أخرى", "ve %1 tane daha", "và %1 đơn khác", "এবং আরও %1টি"}},
    {"watch.mark_all_seen",
     {"Marcar todo como visto", "Mark all as seen", "Marcar tudo como visto",
      "Tout marquer comme vu", "Alle als gesehen markieren", "Отметить всё как просмотренное",
      "全部标记为已查看", "تمييز الكل كمُشاهَد", "Tümünü görüldü olarak işaretle",
      "Đánh dấu tất cả là đã xem", "সবগুলো দেখা হয়েছে হিসেবে চিহ্নিত করুন"}},
    {"watch.unseen_result",
     {"Resultado nuevo", "New result", "Resultado novo", "Nouveau résultat", "Neues Ergebnis",
      "Новый результат", "新结果", "نتيجة جديدة", "Yeni sonuç", "Kết quả mới", "নতুন ফলাফল"}},
    {"watch.tray_switch",
     {"Seguir vigilando en la bandeja al cerrar la ventana",
      "Keep watching in the tray after the window is closed",
      "Continuar vigiando na bandeja após fechar a janela",
      "Continuer la surveillance dans la zone de notification après la fermeture de la fenêtre",
      "Nach dem Schließen des Fensters im Infobereich weiter beobachten",
      "Продолжать следить в трее после закрытия окна", "关闭窗口后继续在托盘中监视",
      "مواصلة المراقبة في شريط النظام بعد إغلاق النافذة",
      "Pencere kapatıldıktan sonra sistem tepsisinde izlemeye devam et",
      "Tiếp tục theo dõi ở khay hệ thống sau khi đóng cửa sổ",
      "উইন্ডো বন্ধ করার পরেও ট্রেতে নজর রাখুন"}},
    {"watch.tray_balance",
     {"Saldo: %1", "Balance: %1", "Saldo: %1", "Solde : %1", "Guthaben: %1", "Баланс: %1",
      "余额：%1", "الرصيد: %1", "Bakiye: %1", "Số dư: %1", "ব্যালেন্স: %1"}},
    {"watch.tray_open_orders",
     {"Pedidos abiertos: %1", "Open orders: %1", "Pedidos em aberto: %1", "Commandes en cours : %1",
      "Offene Aufträge: %1", "Открытые заказы: %1", "未完成订单：%1", "الطلبات المفتوحة: %1",
      "Açık siparişler: %1", "Đơn hàng đang mở: %1", "চলমান অর্ডার: %1"}},
    {"watch.tray_signed_out",
     {"Sesión cerrada: inicia sesión para seguir vigilando", "Signed out: sign in to keep watching",
      "Sessão encerrada: entre para continuar vigiando",
      "Déconnecté : connectez-vous pour continuer la surveillance",
      "Abgemeldet: Melden Sie sich an, um weiter zu beobachten",
      "Вы вышли: войдите, чтобы продолжить слежение", "已退出登录：请登录以继续监视",
      "تم تسجيل الخروج: سجّل الدخول لمواصلة المراقبة",
      "Oturum kapandı: izlemeye devam etmek için giriş yapın",
      "Đã đăng xuất: đăng nhập để tiếp tục theo dõi",
      "সাইন আউট হয়েছে: নজর রাখা চালিয়ে যেতে সাইন ইন করুন"}},
    {"watch.tray_show",
     {"Abrir Orvo Client", "Open Orvo Client", "Abrir Orvo Client", "Ouvrir Orvo Client",
      "Orvo Client öffnen", "Открыть Orvo Client", "打开 Orvo Client", "فتح Orvo Client",
      "Orvo Client'ı aç", "Mở Orvo Client", "Orvo Client খুলুন"}},
    {"watch.tray_quit",
     {"Salir", "Quit", "Sair", "Quitter", "Beenden", "Выйти", "退出", "إنهاء", "Çık", "Thoát",
      "প্রস্থান"}},
};

} // namespace

// A row with too few texts still compiles: the rest of its array is filled with null pointers,
// which become empty texts in the map. Were "Quitter" dropped from the watch.tray_quit row,
// "Beenden" would move from position 4 to 3, French would show the German word, and Bengali, at
// position 10, would show nothing. A comma lost between two texts does the same, since adjacent
// literals join into one. A twelfth text, by contrast, does not compile. kEntries sits in an
// unnamed namespace, so the same name in the other areas' tables does not clash with it.
std::span<const ClientEntry> orderWatchStrings() {
    return kEntries;
}

} // namespace orvo::l10n
