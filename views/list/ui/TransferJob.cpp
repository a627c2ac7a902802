#include "views/list/ui/TransferJob.h"

#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace morvalen {
namespace {

// Rows of one piece of a slice; the clock is read between pieces.
constexpr std::size_t kRowsPerPiece = 2048;
// A slice ends once it took this long: the window answers between slices. The first follows the
// start of the copy (the selected rows found, the dialog opened) and a paint may follow it: both
// together still leave the window answering within 100 ms.
constexpr qint64 kSliceBudgetNs = 20'000'000;
// The progress bar counts in these steps (an int, whatever the number of rows).
constexpr int kProgressSteps = 1000;

}  // namespace

TransferJob::TransferJob(std::unique_ptr<TransferTextSlices> slices, const QString& mimeType,
                         const QString& label, const QString& cancelText, QWidget* dialogParent,
                         std::function<void(QMimeData*)> done)
    : QObject(dialogParent), m_slices(std::move(slices)), m_mimeType(mimeType), m_done(std::move(done)) {
    m_progress = new QProgressDialog(label, cancelText, 0, kProgressSteps, dialogParent);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    connect(m_progress, &QProgressDialog::canceled, this, &TransferJob::Cancel);
}

TransferJob::~TransferJob() {
    delete m_progress;
}

void TransferJob::Start() {
    m_progress->setValue(0);
    m_progress->show();
    QTimer::singleShot(0, this, &TransferJob::Step);
}

void TransferJob::Step() {
    if (m_over)
        return;
    QElapsedTimer slice;
    slice.start();
    do {
        m_slices->Next(kRowsPerPiece, m_bytesPart, m_utf8Part);
        m_bytes.append(m_bytesPart.data(), static_cast<qsizetype>(m_bytesPart.size()));
        // The UTF-16 text grows piece by piece too: converting it at the end would hold the window.
        m_text.append(QString::fromUtf8(m_utf8Part.data(), static_cast<qsizetype>(m_utf8Part.size())));
        if (!m_reserved && m_slices->Done() > 0) {
            // Room for the whole text at once, estimated from the first rows: growing by copying
            // hundreds of megabytes would hold the window as well.
            const double perRow = static_cast<double>(m_bytes.size()) / static_cast<double>(m_slices->Done());
            const auto whole =
                static_cast<qsizetype>(perRow * static_cast<double>(m_slices->Total()) * 1.1) + 64;
            m_bytes.reserve(whole);
            m_text.reserve(whole);
            m_reserved = true;
        }
        m_bytesPart.clear();
        m_utf8Part.clear();
    } while (!m_slices->Finished() && slice.nsecsElapsed() < kSliceBudgetNs);
    m_longestSliceMs = std::max(m_longestSliceMs, static_cast<double>(slice.nsecsElapsed()) / 1e6);

    if (!m_slices->Finished()) {
        const double share = static_cast<double>(m_slices->Done()) /
                             static_cast<double>(std::max<std::size_t>(m_slices->Total(), 1));
        m_progress->setValue(static_cast<int>(share * kProgressSteps));
        if (!m_over)
            QTimer::singleShot(0, this, &TransferJob::Step);
        return;
    }
    m_over = true;
    auto* mime = new QMimeData;
    mime->setText(m_text);
    mime->setData(m_mimeType, m_bytes);
    m_text.clear();
    m_bytes.clear();
    m_progress->hide();
    m_done(mime);
    emit ended(true);
    deleteLater();
}

void TransferJob::Cancel() {
    if (m_over)
        return;
    m_over = true;
    m_progress->hide();
    emit ended(false);
    deleteLater();
}

}  // namespace morvalen
