/*
 * Holds the client's own texts that belong to no single feature: a failed settings save and two
 * copy actions. The rows reach the screens through clientStrings, which joins them with the other
 * areas, and then through the map of one language, which picks a text by its position in the row.
 */
#include "l10n/client_strings.h"

namespace orvo::l10n {
namespace {

// Order of each row: es, en, pt, fr, de, ru, zh, ar, tr, vi, bn.
constexpr ClientEntry kEntries[] = {
    {"mobile.settings_not_saved",
     {"No se pudo guardar la configuración: %1", "Settings could not be saved: %1",
      "Não foi possível salvar as configurações: %1", "Impossible d'enregistrer les réglages : %1",
      "Einstellungen konnten nicht gespeichert werden: %1", "Не удалось сохранить настройки: %1",
      "无法保存设置：%1", "تعذّر حفظ الإعدادات: %1", "Ayarlar kaydedilemedi: %1",
      "Không thể lưu cài đặt: %1", "সেটিংস সংরক্ষণ করা যায়নি: %1"}},
    {"orders.copy_reference",
     {"Copiar referencia", "Copy reference", "Copiar referência", "Copier la référence",
      "Referenz kopieren", "Копировать номер", "复制编号", "نسخ المرجع", "Referansı kopyala",
      "Sao chép mã tham chiếu", "রেফারেন্স কপি করুন"}},
    {"orders.copy_amount",
     {"Copiar importe", "Copy amount", "Copiar valor", "Copier le montant", "Betrag kopieren",
      "Копировать сумму", "复制金额", "نسخ المبلغ", "Tutarı kopyala", "Sao chép số tiền",
      "পরিমাণ কপি করুন"}},
};

} // namespace

// The array has static storage, so the span stays valid after the call, and its length follows the
// array: a new row needs no count changed.
std::span<const ClientEntry> commonStrings() {
    return kEntries;
}

} // namespace orvo::l10n
