/*
 * Lists the problems of either the shown files or the whole catalogue, as chosen in a combo box,
 * with one line per problem in a flat tree. Both problem lists are stored as they are given, and
 * only the chosen one is drawn, again whenever it or the choice changes. Each line keeps its
 * file's path bytes, row, line and column as item data on column 0. Activate reads these back to
 * ask for a row or for a place in a file.
 */
#include "views/list/ui/ProblemsPane.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <filesystem>

#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "text/CodePage.h"
#include "views/list/ProblemText.h"

namespace morvalen {
namespace {

// These columns are in the same order as the header labels set in the constructor.
enum Column { kSeverityColumn, kFileColumn, kLineColumn, kColumnColumn, kMessageColumn, kTextColumn };

// Custom roles on column 0 hold what Activate needs; the text columns are only for display.
constexpr int kPathRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kLineRole = Qt::UserRole + 2;
constexpr int kColumnRole = Qt::UserRole + 3;

// Only the last component of the path is shown; the full path goes in the tooltip.
QString FileName(const std::string& path) {
    return FromPath(std::filesystem::path(path).filename().string());
}

// Return on a line acts as a double click does.
class ProblemLines : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;

  protected:
    // Return or Enter on a current line emits itemActivated for column 0 and is consumed; with no
    // current line the key goes to the tree's own handling.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem() != nullptr) {
            emit itemActivated(currentItem(), 0);
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

}  // namespace

ProblemsPane::ProblemsPane(Language language, QWidget* parent)
    : QWidget(parent), m_language(language), m_scope(new QComboBox(this)), m_lines(new ProblemLines(this)) {
    // Index 0 is the shown files and index 1 is the catalogue; ShowsCatalogue and
    // SetShowsCatalogue depend on this order.
    m_scope->addItem(Text(language, kIdsProblemsOfShownFile));
    m_scope->addItem(Text(language, kIdsProblemsOfCatalogue));
    m_lines->setRootIsDecorated(false);
    m_lines->setUniformRowHeights(true);
    m_lines->setAlternatingRowColors(true);
    m_lines->setHeaderLabels({Text(language, kIdsProblemsColSeverity), Text(language, kIdsProblemsColFile),
                              Text(language, kIdsProblemsColLine), Text(language, kIdsProblemsColColumn),
                              Text(language, kIdsProblemsColMessage), Text(language, kIdsProblemsColText)});
    m_lines->header()->setStretchLastSection(true);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(new QLabel(Text(language, kIdsProblemsPane), this));
    top->addWidget(m_scope);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_lines, 1);
    setFocusProxy(m_lines);

    // A change of index made by SetShowsCatalogue also arrives here, so it relists the lines and
    // emits scopeChanged as well.
    connect(m_scope, &QComboBox::currentIndexChanged, this, [this](int index) {
        ShowLines();
        emit scopeChanged(index == 1);
    });
    // A double click activates a line as Return does (itemActivated), but only once.
    connect(m_lines, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Activate(item); });
    // Both lists are still empty here, so this leaves only the headers.
    ShowLines();
}

void ProblemsPane::SetShownFiles(const std::vector<FileProblems>& files) {
    // The files are stored even while the catalogue is shown, so switching back lists them with no
    // new call.
    m_shown = files;
    if (!ShowsCatalogue())
        ShowLines();
}

void ProblemsPane::SetCatalogue(const std::vector<FileProblems>& files) {
    m_catalogue = files;
    if (ShowsCatalogue())
        ShowLines();
}

bool ProblemsPane::ShowsCatalogue() const {
    return m_scope->currentIndex() == 1;
}

void ProblemsPane::SetShowsCatalogue(bool catalogue) {
    m_scope->setCurrentIndex(catalogue ? 1 : 0);
}

void ProblemsPane::ShowLines() {
    m_lines->clear();
    const std::vector<FileProblems>& files = ShowsCatalogue() ? m_catalogue : m_shown;
    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QList<QTreeWidgetItem*> lines;
    std::size_t left = 0;
    for (const FileProblems& file : files) {
        for (const Problem& problem : file.problems.Items()) {
            // Once kListedProblems lines exist, the remaining problems are only counted: 5003
            // problems give 5000 lines and a last line that reads + 3.
            if (static_cast<std::size_t>(lines.size()) == kListedProblems) {
                ++left;
                continue;
            }
            const bool error = SeverityOf(problem.kind) == Severity::Error;
            auto* line = new QTreeWidgetItem;
            line->setIcon(kSeverityColumn, error ? errorIcon : warningIcon);
            line->setText(kSeverityColumn, Text(m_language, error ? kIdsSeverityError : kIdsSeverityWarning));
            line->setText(kFileColumn, FileName(file.path));
            line->setToolTip(kFileColumn, FromPath(file.path));
            // The line and column cells stay empty for a problem whose line is 0.
            if (problem.line > 0) {
                line->setText(kLineColumn, QString::number(problem.line));
                line->setText(kColumnColumn, QString::number(problem.column));
            }
            line->setText(kMessageColumn, FromUtf8(ProblemMessage(problem.kind, m_language)));
            line->setText(kTextColumn, FromUtf8(text::DisplayUtf8(problem.text)));
            // The path's bytes, exactly as the catalogue holds them.
            line->setData(0, kPathRole, QByteArray::fromStdString(file.path));
            line->setData(0, kRowRole, static_cast<qulonglong>(problem.row));
            line->setData(0, kLineRole, static_cast<qulonglong>(problem.line));
            line->setData(0, kColumnRole, static_cast<qulonglong>(problem.column));
            lines.append(line);
        }
    }
    if (left > 0) {
        // This extra line has no path data, so Activate ignores it.
        auto* more = new QTreeWidgetItem;
        more->setText(kMessageColumn, QStringLiteral("+ %1").arg(left));
        lines.append(more);
    }
    m_lines->addTopLevelItems(lines);
    // The text column is not sized: as the last section it stretches to fill the remaining width.
    for (int column = kSeverityColumn; column < kTextColumn; ++column)
        m_lines->resizeColumnToContents(column);
}

void ProblemsPane::Activate(QTreeWidgetItem* item) {
    // A null item, or the + n line that has no path, does nothing.
    if (item == nullptr || !item->data(0, kPathRole).isValid())
        return;
    if (ShowsCatalogue()) {
        // For the catalogue, the path bytes go back out unchanged together with the problem's line
        // and column.
        emit fileRequested(item->data(0, kPathRole).toByteArray().toStdString(),
                           static_cast<std::size_t>(item->data(0, kLineRole).toULongLong()),
                           static_cast<std::size_t>(item->data(0, kColumnRole).toULongLong()));
        return;
    }
    const auto row = static_cast<std::size_t>(item->data(0, kRowRole).toULongLong());
    // A problem that belongs to no row carries kNoRow and is not reported.
    if (row != Problem::kNoRow)
        emit rowRequested(row);
}

}  // namespace morvalen
