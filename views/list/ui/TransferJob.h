#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "views/list/TransferText.h"

class QMimeData;

namespace morvalen {

// Builds the transfer text of many rows from the event loop, a slice at a time (each well under
// 100 ms), under a window-modal progress dialog with a cancel button, and hands it on as mime
// data: text/plain (UTF-16 of the UTF-8 text) and mimeType (the exact bytes). The rows must stay
// as they are until it ends (the list holds its refills back meanwhile). It deletes itself when
// done or cancelled; it is a child of the dialog's parent, which must hold the rows.
class TransferJob : public QObject {
    Q_OBJECT

  public:
    // done gets the mime data (its owner from then on); nothing is called on a cancel.
    TransferJob(std::unique_ptr<TransferTextSlices> slices, const QString& mimeType, const QString& label,
                const QString& cancelText, QWidget* dialogParent, std::function<void(QMimeData*)> done);
    ~TransferJob() override;

    // Runs the first slice once the event loop is reached again.
    void Start();
    // The longest slice so far, in milliseconds (for the benchmark).
    double LongestSliceMs() const { return m_longestSliceMs; }
    QProgressDialog* Progress() const { return m_progress; }

  signals:
    // The job ended: handed on (true) or cancelled (false).
    void ended(bool handedOn);

  private:
    void Step();
    void Cancel();

    std::unique_ptr<TransferTextSlices> m_slices;
    QString m_mimeType;
    std::function<void(QMimeData*)> m_done;
    QPointer<QProgressDialog> m_progress;
    std::string m_bytesPart;
    std::string m_utf8Part;
    QByteArray m_bytes;
    QString m_text;
    double m_longestSliceMs = 0;
    bool m_over = false;
    bool m_reserved = false;
};

// The type of the exact bytes of the transfer text.
inline constexpr const char* kTransferMimeType = "application/x-morvalen-transfer";

// Selections of more rows than this are copied and dragged in slices under a progress dialog.
inline constexpr std::size_t kTransferInSlicesFrom = 100000;

}  // namespace morvalen
