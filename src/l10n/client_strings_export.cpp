/*
 * Holds the texts of the CSV export in eleven languages, from the button through progress to the
 * saved, cancelled and failed outcomes. Each row is found by its key, while the language is only a
 * position in the row, so the order of rows is free and the order of texts is not. Some rows carry
 * %1 and %2 to be filled in before display, and every translation of such a row has the same
 * markers.
 */
#include "l10n/client_strings.h"

namespace orvo::l10n {
namespace {

// Order of each row: es, en, pt, fr, de, ru, zh, ar, tr, vi, bn.
constexpr ClientEntry kEntries[] = {
    {"export.button",
     {"Exportar CSV", "Export CSV", "Exportar CSV", "Exporter en CSV", "CSV exportieren",
      "Экспорт в CSV", "导出 CSV", "تصدير CSV", "CSV dışa aktar", "Xuất CSV", "CSV এক্সপোর্ট"}},
    {"export.starting",
     {"Exportando…", "Exporting…", "Exportando…", "Export en cours…", "Export läuft…", "Экспорт…",
      "正在导出…", "جارٍ التصدير…", "Dışa aktarılıyor…", "Đang xuất…", "এক্সপোর্ট হচ্ছে…"}},
    {"export.progress",
     {"Exportando… página %1 de %2", "Exporting… page %1 of %2", "Exportando… página %1 de %2",
      "Export en cours… page %1 sur %2", "Export läuft… Seite %1 von %2",
      "Экспорт… страница %1 из %2", "正在导出… 第 %1 页，共 %2 页", "جارٍ التصدير… الصفحة %1 من %2",
      "Dışa aktarılıyor… sayfa %1 / %2", "Đang xuất… trang %1/%2", "এক্সপোর্ট হচ্ছে… পৃষ্ঠা %1 / %2"}},
    {"export.save_title",
     {"Guardar archivo CSV", "Save CSV file", "Salvar arquivo CSV", "Enregistrer le fichier CSV",
      "CSV-Datei speichern", "Сохранить файл CSV", "保存 CSV 文件", "حفظ ملف CSV",
      "CSV dosyasını kaydet", "Lưu tệp CSV", "CSV ফাইল সংরক্ষণ করুন"}},
    {"export.csv_files",
     {"Archivos CSV", "CSV files", "Arquivos CSV", "Fichiers CSV", "CSV-Dateien", "Файлы CSV",
      "CSV 文件", "ملفات CSV", "CSV dosyaları", "Tệp CSV", "CSV ফাইল"}},
    {"export.saved",
     {"Guardado %1 (filas: %2)", "Saved %1 (rows: %2)", "Salvo %1 (linhas: %2)",
      "%1 enregistré (lignes : %2)", "%1 gespeichert (Zeilen: %2)", "Сохранено: %1 (строк: %2)",
      "已保存 %1（%2 行）", "تم حفظ %1 (الصفوف: %2)", "%1 kaydedildi (satır: %2)",
      "Đã lưu %1 (số dòng: %2)", "%1 সংরক্ষিত (সারি: %2)"}},
    {"export.cancelled",
     {"Exportación cancelada", "Export cancelled", "Exportação cancelada", "Export annulé",
      "Export abgebrochen", "Экспорт отменён", "已取消导出", "تم إلغاء التصدير",
      "Dışa aktarma iptal edildi", "Đã hủy xuất", "এক্সপোর্ট বাতিল হয়েছে"}},
    {"export.failed",
     {"Error al exportar: %1", "Export failed: %1", "Falha na exportação: %1",
      "Échec de l'export : %1", "Export fehlgeschlagen: %1", "Ошибка экспорта: %1", "导出失败：%1",
      "فشل التصدير: %1", "Dışa aktarma başarısız: %1", "Xuất thất bại: %1", "এক্সপোর্ট ব্যর্থ: %1"}},
    {"export.save_failed",
     {"No se pudo guardar el archivo: %1", "Could not save the file: %1",
      "Não foi possível salvar o arquivo: %1", "Impossible d'enregistrer le fichier : %1",
      "Datei konnte nicht gespeichert werden: %1", "Не удалось сохранить файл: %1",
      "无法保存文件：%1", "تعذّر حفظ الملف: %1", "Dosya kaydedilemedi: %1", "Không thể lưu tệp: %1",
      "ফাইল সংরক্ষণ করা যায়নি: %1"}},
};

} // namespace

// Translations may place the markers where their grammar wants them, so values must be filled in
// by number: for page 3 of 7, the English progress text becomes "Exporting… page 3 of 7" and the
// Turkish one ends in "sayfa 3 / 7". If a translation lost its %2, QString::arg would have nowhere
// to put the second value and it would not be shown.
std::span<const ClientEntry> exportStrings() {
    return kEntries;
}

} // namespace orvo::l10n
