// Copying many rows: the text is built in slices under a progress dialog that can cancel it.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "tests/support/MapProfile.h"
#include "tests/ui/SampleTransferText.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/ui/TransferJob.h"
#include "views/list/ui/ViewCANList.h"

using namespace morvalen;

using test::kAllThreeRows;

// init builds a fresh folder, document and list for each test and shows the three-row measurement
// list. cleanup tears them down in reverse order, so the list goes before the document it was
// built over.
class ListTransferTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_folder = std::make_unique<test::TempFolder>();
        m_doc = std::make_unique<CBrenaDoc>();
        m_doc->List(Category::Msl).files = {m_folder->Write("m.msl", test::kMeasurementPointList)};
        m_doc->List(Category::Can).files = {m_folder->Write("a.dbc", test::kTwoMessageDbc)};
        m_list = std::make_unique<CViewCANList>(*m_doc, m_profile, SessionMode());
        m_list->resize(800, 400);
        m_list->show();
        m_doc->SelectMslFile(0);
        QCOMPARE(m_list->model()->rowCount(), 3);
    }

    void cleanup() {
        m_list.reset();
        m_doc.reset();
        m_folder.reset();
    }

    void manyRowsAreCopiedInSlicesUnderAProgressDialog() {
        // Lowering the threshold to 2 sends the three selected rows through the sliced path, where
        // fewRowsAreCopiedAtOnce keeps the default.
        m_list->SetTransferInSlicesFrom(2);
        m_list->selectAll();
        QApplication::clipboard()->clear();
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        // The QPointer turns null once the job object is destroyed, which is what
        // QTRY_VERIFY(!job) waits for.
        QPointer<TransferJob> job = m_list->RunningTransfer();
        QVERIFY(job);
        QVERIFY(job->Progress()->isVisible());
        QVERIFY(job->Progress()->labelText().contains(QStringLiteral("3 Zeilen")));
        // Nothing refills the list under the job: the CAN list waits until it ends.
        m_doc->SelectCanFile(0);
        QCOMPARE(m_list->Shown().category, Category::Msl);
        QTRY_VERIFY(!job);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied != nullptr);
        // The rows reach the clipboard both under the list's own MIME type and as plain text.
        QCOMPARE(copied->data(QString::fromLatin1(kTransferMimeType)), kAllThreeRows);
        QCOMPARE(copied->text(), QString::fromLatin1(kAllThreeRows));
        // The switch to the CAN file, held back while the job ran, happens only once the job is
        // gone.
        QTRY_COMPARE(m_list->Shown().category, Category::Can);
    }

    void aCancelledCopyLeavesTheClipboard() {
        m_list->SetTransferInSlicesFrom(2);
        m_list->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        QPointer<TransferJob> job = m_list->RunningTransfer();
        QVERIFY(job);
        // ended carries whether the job completed; a cancel sends it once, with false.
        QSignalSpy ended(job.data(), &TransferJob::ended);
        // The user's click on the dialog's cancel button.
        QPushButton* cancel = job->Progress()->findChild<QPushButton*>();
        QVERIFY(cancel != nullptr);
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        cancel->click();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended[0][0].toBool(), false);
        QTRY_VERIFY(!job);
        // A cancelled job writes nothing, so the text set before the copy stays on the clipboard.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        // The list is free again: the next copy runs.
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(m_list->RunningTransfer() != nullptr);
        QTRY_VERIFY(m_list->RunningTransfer() == nullptr);
        QCOMPARE(QApplication::clipboard()->mimeData()->data(QString::fromLatin1(kTransferMimeType)),
                 kAllThreeRows);
    }

    void fewRowsAreCopiedAtOnce() {
        m_list->selectAll();  // 3 rows, far below the 100 000 of the slices
        QApplication::clipboard()->clear();
        QTest::keyClick(m_list.get(), Qt::Key_C, Qt::ControlModifier);
        // Below the threshold no job is created, and the clipboard is already filled when keyClick
        // returns.
        QVERIFY(m_list->RunningTransfer() == nullptr);
        QCOMPARE(QApplication::clipboard()->mimeData()->data(QString::fromLatin1(kTransferMimeType)),
                 kAllThreeRows);
    }

  private:
    std::unique_ptr<test::TempFolder> m_folder;
    std::unique_ptr<CBrenaDoc> m_doc;
    test::MapProfile m_profile;
    std::unique_ptr<CViewCANList> m_list;
};

QTEST_MAIN(ListTransferTest)
#include "listview_transfer_test.moc"
