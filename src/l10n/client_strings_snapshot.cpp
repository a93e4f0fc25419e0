/*
 * Holds the texts shown with saved data, one for a refresh under way and one for no connection,
 * and a third for a system keyring that gave no answer. The first two take the time of saving as
 * %1; the keyring text has no marker and is used as it stands.
 */
#include "l10n/client_strings.h"

namespace orvo::l10n {
namespace {

// Order of each row: es, en, pt, fr, de, ru, zh, ar, tr, vi, bn. %1 is the time the data were
// saved, with the date when it was not today.
constexpr ClientEntry kEntries[] = {
    {"snapshot.updating",
     {"Datos guardados (%1) — actualizando…", "Saved data from %1 — updating…",
      "Dados salvos (%1) — atualizando…", "Données enregistrées (%1) — mise à jour…",
      "Gespeicherte Daten (Stand %1) — wird aktualisiert…",
      "Сохранённые данные от %1 — обновление…", "%1 保存的数据 — 正在更新…",
      "بيانات محفوظة من %1 — جارٍ التحديث…", "Kayıtlı veriler (%1) — güncelleniyor…",
      "Dữ liệu đã lưu lúc %1 — đang cập nhật…", "%1-এর সংরক্ষিত ডেটা — হালনাগাদ হচ্ছে…"}},
    {"snapshot.offline",
     {"Sin conexión — datos guardados (%1)", "Offline — showing saved data from %1",
      "Sem conexão — dados salvos (%1)", "Hors ligne — données enregistrées (%1)",
      "Offline — gespeicherte Daten (Stand %1)", "Нет сети — сохранённые данные от %1",
      "离线 — 显示 %1 保存的数据", "غير متصل — عرض البيانات المحفوظة من %1",
      "Çevrimdışı — kayıtlı veriler (%1)", "Ngoại tuyến — dữ liệu đã lưu lúc %1",
      "অফলাইন — %1-এর সংরক্ষিত ডেটা দেখানো হচ্ছে"}},
    {"snapshot.keyring_silent",
     {"El llavero del sistema no respondió. Inicia sesión de nuevo.",
      "The system keyring did not answer. Sign in again.",
      "O chaveiro do sistema não respondeu. Entre novamente.",
      "Le trousseau du système n’a pas répondu. Reconnectez-vous.",
      "Der Schlüsselbund des Systems hat nicht geantwortet. Bitte melden Sie sich erneut an.",
      "Системная связка ключей не ответила. Войдите снова.", "系统密钥环没有响应。请重新登录。",
      "لم تستجب سلسلة مفاتيح النظام. سجّل الدخول مرة أخرى.",
      "Sistem anahtarlığı yanıt vermedi. Yeniden giriş yapın.",
      "Chuỗi khóa hệ thống không phản hồi. Hãy đăng nhập lại.",
      "সিস্টেমের কিচেইন সাড়া দেয়নি। আবার সাইন ইন করুন।"}},
};

} // namespace

// With 14:05 as the time, the English refresh text reads "Saved data from 14:05 — updating…". The
// Chinese and Bengali ones begin with the time and the Bengali one attaches a suffix to it, so the
// sentence can't be built by adding the time to a fixed beginning or end.
std::span<const ClientEntry> snapshotStrings() {
    return kEntries;
}

} // namespace orvo::l10n
