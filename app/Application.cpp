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
#include "document/CatalogueCommands.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"

// The resources live in the static ui library, whose initialiser the linker would drop.
static void InitResources() {
    Q_INIT_RESOURCE(morvalen);
}

namespace morvalen {
namespace {

// A copy that answered the probe may end before it reads the request; the name is then free,
// and the second try claims it.
constexpr int kClaimAttempts = 2;

}  // namespace

CatalogueLocation LocateCatalogueFile(const QString& programFolder, bool programFolderWritable,
                                      const QString& configFolder) {
    const QString fileName = QStringLiteral("Morvalen.ini");
    const QString programFile = programFolder + QLatin1Char('/') + fileName;
    if (programFolderWritable) {
        return {programFile, QString()};
    }
    QDir().mkpath(configFolder);
    CatalogueLocation location{configFolder + QLatin1Char('/') + fileName, QString()};
    // Once the configuration folder has a catalogue, that one holds the user's changes.
    if (!QFileInfo::exists(location.path) && QFileInfo::exists(programFile)) {
        location.takeOverFrom = programFile;
    }
    return location;
}

CApplication::CApplication(StartupOptions options) : m_options(std::move(options)) {
    if (m_options.cataloguePath.isEmpty()) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        CatalogueLocation location =
            LocateCatalogueFile(programFolder, QFileInfo(programFolder).isWritable(),
                                QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
        m_options.cataloguePath = std::move(location.path);
        m_options.takeOverFrom = std::move(location.takeOverFrom);
    }
    if (m_options.serverName.isEmpty()) {
        m_options.serverName = InstanceServerName();
    }
}

CApplication::~CApplication() = default;

QByteArray HandOverRequest(const QStringList& arguments) {
    // Raised first, so that a message about one of the files appears in front.
    QByteArray request = RaiseRequest();
    for (const QString& argument : arguments) {
        request += OpenRequest(QFileInfo(argument).absoluteFilePath());
    }
    return request;
}

bool CApplication::HandOverToRunningCopy() {
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        switch (m_instance->Claim()) {
            case CSingleInstance::ClaimResult::Claimed:
                return false;
            case CSingleInstance::ClaimResult::Unavailable:
                m_instanceProblem = m_instance->Problem();
                return false;
            case CSingleInstance::ClaimResult::OtherCopy:
                if (SendInstanceRequest(m_options.serverName, HandOverRequest(m_options.arguments))) {
                    return true;
                }
                break;
        }
    }
    m_instanceProblem = m_options.serverName + QStringLiteral(": the running copy does not take requests");
    return false;
}

CApplication::StartResult CApplication::Start() {
    // The language comes before any text, the single-instance check before any window.
    // The menu's choice first: it is the user's own and changes no other program.
    m_language = ChooseUiLanguage(ReadLanguageChoice(m_settings.Profile()), m_settings.LanguageValue(),
                                  QLocale::system());
    LoadQtTranslations(m_language);

    m_instance = std::make_unique<CSingleInstance>(m_options.serverName);
    if (HandOverToRunningCopy()) {
        return StartResult::OtherCopy;
    }

    // Asked before anything is read: keeping the catalogue current may create the file meanwhile.
    const bool catalogueFileExists = QFileInfo::exists(m_options.cataloguePath);
    const bool takesOver = !catalogueFileExists && !m_options.takeOverFrom.isEmpty() &&
                           QFileInfo::exists(m_options.takeOverFrom);
    m_frame = std::make_unique<CMainFrame>(m_doc, m_settings, m_language, m_options.cataloguePath);
    if (takesOver) {
        m_frame->Catalogue().TakeOverCatalogue(m_options.takeOverFrom);
    }

    QStringList memberFiles;
    QString catalogueArgument;
    for (const QString& argument : m_options.arguments) {
        if (CategoryByExtension(ToPath(argument))) {
            memberFiles.append(QFileInfo(argument).absoluteFilePath());
        } else if (catalogueArgument.isEmpty()) {
            catalogueArgument = argument;
        }
    }
    if (!catalogueArgument.isEmpty() && !m_frame->OpenCatalogueFile(catalogueArgument)) {
        return StartResult::Failed;
    }
    m_frame->ActivateFrame();

    // Reading the catalogue captions the window "<file> - Morvalen"; the list's title is what
    // the user saw last, so it comes back. Without one the file's caption stays, never blank.
    if ((catalogueFileExists || takesOver) && m_frame->OpenCatalogueFile(m_options.cataloguePath)) {
        if (!m_frame->LastListTitle().isEmpty()) {
            m_frame->setWindowTitle(m_frame->LastListTitle());
        }
        // Said once: from the next start on the catalogue is read where the changes went.
        if (takesOver) {
            UserMessages().Warning(m_frame.get(), Text(m_language, kIdsAppName),
                                   Text(m_language, kIdsCatalogueKeptElsewhere)
                                       .arg(m_options.takeOverFrom, m_options.cataloguePath));
        }
    }

    if (!memberFiles.isEmpty()) {
        m_frame->OpenDroppedFiles(memberFiles);
    }

    CMainFrame* frame = m_frame.get();
    QObject::connect(m_instance.get(), &CSingleInstance::raiseRequested, frame, &CMainFrame::BringToFront);
    QObject::connect(m_instance.get(), &CSingleInstance::openRequested, frame, &CMainFrame::OpenDroppedFiles);
    QObject::connect(m_instance.get(), &CSingleInstance::closeRequested, frame, &CMainFrame::OnCloseRequest);
    // Ending the session without closing the window must not lose the catalogue either.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, frame, &CMainFrame::CloseDocument);
    // Requests that came while the window was being made (a second start during the
    // Vaskrel4 question) reach it now.
    m_instance->StartDelivering();
    if (!m_instanceProblem.isEmpty()) {
        UserMessages().Warning(frame, Text(m_language, kIdsAppName),
                               Text(m_language, kIdsNoSingleInstance).arg(m_instanceProblem));
    }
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
