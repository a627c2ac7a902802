// The list's copies and drags of many rows: their text is built in slices (see TransferJob).
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <memory>

#include "resources/ui/Texts.h"
#include "views/list/TransferText.h"
#include "views/list/ui/TransferJob.h"
#include "views/list/ui/ViewCANList.h"

namespace morvalen {

bool CViewCANList::TransferInSlices(const std::vector<int>& rows, bool drag) {
    if (rows.size() <= m_transferInSlicesFrom)
        return false;
    if (m_transferJob)
        return true;  // one at a time: the dialog of the first is open
    const TransferForm form = TransferFormOf(m_session.Request().kind, m_mode.vaskrel4);
    if (form == TransferForm::None)
        return true;
    const ShownList& shown = Shown();
    auto slices = std::make_unique<TransferTextSlices>(shown.rows, shown.columns, rows, form, shown.encoding);
    const QString label = Text(m_mode.language, drag ? kIdsTransferDragging : kIdsTransferCopying)
                              .arg(QLocale().toString(static_cast<qulonglong>(rows.size())));
    // The rows the slices read stay as they are until the job ends.
    m_transferScope = std::make_unique<EditScope>(*this);
    m_transferJob =
        new TransferJob(std::move(slices), QString::fromLatin1(kTransferMimeType), label,
                        Text(m_mode.language, kIdsTransferCancel), this, [this, drag](QMimeData* mime) {
                            if (!drag) {
                                QGuiApplication::clipboard()->setMimeData(mime);
                            } else if ((QGuiApplication::mouseButtons() & Qt::LeftButton) != 0) {
                                RunDrag(mime);
                            } else {
                                delete mime;  // the button was let go meanwhile: no drag
                            }
                        });
    connect(m_transferJob, &TransferJob::ended, this, [this] { m_transferScope.reset(); });
    m_transferJob->Start();
    return true;
}

void CViewCANList::RunDrag(QMimeData* mime) {
    const QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // Where the platform has no drag to run, Qt leaves the object to its parent.
    if (drag)
        drag->deleteLater();
}

}  // namespace morvalen
