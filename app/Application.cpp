#include "app/Application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>
#include <cstdio>

#include "app/MainFrame.h"
#include "app/QtTranslations.h"
#include "app/SingleInstance.h"
#include "app/UiLanguage.h"
#include "app/Vaskrel4Decision.h"

// The resources live in the static ui library, whose initialiser the linker would drop.
static void InitResources() {
    Q_INIT_RESOURCE(morvalen);
}

namespace morvalen {

QString CatalogueFilePath() {
    const QString fileName = QStringLiteral("Morvalen.ini");
    const QString programDir = QCoreApplication::applicationDirPath();
    if (QFileInfo(programDir).isWritable()) {
        return programDir + QLatin1Char('/') + fileName;
    }
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(configDir);
    return configDir + QLatin1Char('/') + fileName;
}

CApplication::CApplication(StartupOptions options) : m_options(std::move(options)) {
    if (m_options.cataloguePath.isEmpty()) {
        m_options.cataloguePath = CatalogueFilePath();
    }
    if (m_options.serverName.isEmpty()) {
        m_options.serverName = InstanceServerName();
    }
}

CApplication::~CApplication() = default;

CApplication::StartResult CApplication::Start() {
    // The language comes before any text, the single-instance check before any window.
    m_language = ChooseUiLanguage(m_settings.LanguageValue(), QLocale::system());
    LoadQtTranslations(m_language);

    m_instance = std::make_unique<CSingleInstance>(m_options.serverName);
    if (!m_instance->Claim()) {
        SendInstanceRequest(m_options.serverName, RaiseRequest());
        return StartResult::OtherCopy;
    }

    std::function<bool()> ask = m_options.askIsVaskrel4;
    if (!ask) {
        ask = [language = m_language] { return AskIsVaskrel4System(language, nullptr); };
    }
    m_frame = std::make_unique<CMainFrame>(m_doc, m_settings, m_language, m_options.cataloguePath, ask);

    if (!m_options.arguments.isEmpty() && !m_frame->OpenCatalogueFile(m_options.arguments.constFirst())) {
        return StartResult::Failed;
    }
    m_frame->ActivateFrame();

    // Reading the catalogue gives the window the framework's caption; the list's title is
    // what the user saw last, so it comes back. Without one the caption stays, never blank.
    if (QFileInfo::exists(m_options.cataloguePath) && m_frame->OpenCatalogueFile(m_options.cataloguePath) &&
        !m_frame->LastListTitle().isEmpty()) {
        m_frame->setWindowTitle(m_frame->LastListTitle());
    }

    CMainFrame* frame = m_frame.get();
    QObject::connect(m_instance.get(), &CSingleInstance::raiseRequested, frame, &CMainFrame::BringToFront);
    QObject::connect(m_instance.get(), &CSingleInstance::closeRequested, frame, &CMainFrame::OnCloseRequest);
    // Ending the session without closing the window must not lose the catalogue either.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, frame, &CMainFrame::CloseDocument);
    return StartResult::Running;
}

int RunApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Morvalen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MORVALEN_VERSION));
    InitResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/morvalen.png")));

    StartupOptions options;
    options.arguments = QCoreApplication::arguments().mid(1);
    CApplication application(std::move(options));
    switch (application.Start()) {
        case CApplication::StartResult::Running:
            return QApplication::exec();
        case CApplication::StartResult::OtherCopy:
            return 0;
        case CApplication::StartResult::Failed:
            break;
    }
    return 1;
}

int RunCloseRequestCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray argument = argc > 2 ? QByteArray(argv[2]) : QByteArray::number(kCloseRequestArgument);
    if (!SendInstanceRequest(InstanceServerName(), CloseRequest(argument))) {
        std::fputs("morvalen: no running copy to send the close request to\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace morvalen
