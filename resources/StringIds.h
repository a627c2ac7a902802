#pragma once

// Ids of the German and English string tables, for LoadString (resources/Strings.h).
// Ids from 3143 to 3399 are our own additions for texts the Qt layer needs; all others
// are the table's established numbers and must not change.

namespace morvalen {

// Application shell: document template, language letter, help, menu bar and About box.
inline constexpr int kIdsDocumentTemplate = 128;  // "Morvalen\n\nMorvalen\n<filter>\n.kdx\n..."
inline constexpr int kIdsLanguageLetter = 3141;   // "D" or "E"
inline constexpr int kIdsHelpFileName = 3142;     // the classic help file name of the language
inline constexpr int kIdsHelpPage = 3143;         // the HTML help page shipped next to the executable
inline constexpr int kIdsMenuHelpPopup = 3150;    // "&?" pop-up of the menu bar
inline constexpr int kIdsAboutTitle = 3151;
inline constexpr int kIdsAboutVersion = 3152;      // "%1" is the version number
inline constexpr int kIdsAboutDescription = 3153;  // second line of the About box
inline constexpr int kIdsAppName = 57344;          // "Morvalen", also the profile key
inline constexpr int kIdsMenuAbout = 57664;        // "Inf&o über Morvalen..."
inline constexpr int kIdsNoSingleInstance = 3179;  // "%1" is why the socket of the running copy is missing
inline constexpr int kIdsMenuHelpPage = 3187;      // the "?" item that opens the help page (F1)
inline constexpr int kIdsHelpPageMissing = 3188;   // "%1" is the help page's path
inline constexpr int kIdsHelpPageNotShown = 3189;  // "%1" is the help page's path

// The "File" menu of the catalogue commands.
inline constexpr int kIdsMenuFilePopup = 3180;
inline constexpr int kIdsMenuFileNew = 3181;
inline constexpr int kIdsMenuFileOpen = 3182;
inline constexpr int kIdsMenuFileSave = 3183;
inline constexpr int kIdsMenuFileSaveAs = 3184;
inline constexpr int kIdsMenuFilePrint = 3185;
inline constexpr int kIdsMenuFileExit = 3186;

// Catalogue file and file errors shown by the Qt layer ("%1" a path, "%2" the reason).
inline constexpr int kIdsFileWriteFailed = 3160;
inline constexpr int kIdsFileReadFailed = 3161;
inline constexpr int kIdsFibexVersionTooOld = 3164;  // the reason for a FIBEX file below version 2
inline constexpr int kIdsFailedToOpenDocument = 61697;
inline constexpr int kIdsFailedToSaveDocument = 61698;
inline constexpr int kIdsNotACatalogue = 3165;  // "%1" a path: a file dropped or opened that is no catalogue
// The open and save dialogs of the catalogue: titles and the file type ("%1" the patterns).
inline constexpr int kIdsOpenCatalogueTitle = 3192;
inline constexpr int kIdsSaveCatalogueTitle = 3193;
inline constexpr int kIdsCatalogueFileType = 3194;
inline constexpr int kIdsAllFilesType = 3195;
// New on a catalogue that holds files asks first.
inline constexpr int kIdsNewCatalogueQuestion = 3196;
// "%1" the catalogue read from the program's folder, "%2" the file that keeps the changes.
inline constexpr int kIdsCatalogueKeptElsewhere = 3197;

// Adding and creating list files: file dialog filters ("description|pattern||") and titles.
inline constexpr int kIdsMslFilter = 3002;
inline constexpr int kIdsSelectMslListsTitle = 3005;
inline constexpr int kIdsNewMslListTitle = 3011;
inline constexpr int kIdsSensorFilter = 3012;
inline constexpr int kIdsSelectSensorListsTitle = 3013;
inline constexpr int kIdsSelectCanFilesTitle = 3015;
inline constexpr int kIdsNewSensorListTitle = 3026;
inline constexpr int kIdsSelectFibexFilesTitle = 3030;

// Header lines written into a new sensor list: 13 short names, or the tag line and 19 long names.
inline constexpr int kIdsSensorHeaderShort = 3014;
inline constexpr int kIdsSensorHeaderLong = 3027;

// Navigation tree: node labels and the items of the tree's context menus.
inline constexpr int kIdsTreeMslCategory = 3006;
inline constexpr int kIdsTreeRoot = 3007;
inline constexpr int kIdsTreeSensorCategory = 3008;
inline constexpr int kIdsTreeAllCan = 3009;
inline constexpr int kIdsMenuAddMslLists = 32773;
inline constexpr int kIdsMenuDeleteFromView = 32774;
inline constexpr int kIdsMenuNewMslList = 32782;
inline constexpr int kIdsMenuAddCanFiles = 32783;
inline constexpr int kIdsMenuAddSensorLists = 32784;
inline constexpr int kIdsMenuNewSensorList = 32785;
inline constexpr int kIdsMenuAddFibexFiles = 32788;

// List editing: the list's context menu, its question, the field editor's titles and messages.
inline constexpr int kIdsDeleteSelectedQuestion = 3001;
inline constexpr int kIdsDefineMslRowTitle = 3003;
inline constexpr int kIdsDefineSensorRowTitle = 3004;
inline constexpr int kIdsFillAllFields = 3028;
inline constexpr int kIdsCharacterNotStorable = 3162;  // "%1" is the refused character
inline constexpr int kIdsFieldMustNotBeEmpty = 3163;   // "%1" is the field's label
inline constexpr int kIdsButtonOk = 3170;
inline constexpr int kIdsButtonCancel = 3171;
inline constexpr int kIdsMenuEditRow = 32775;
inline constexpr int kIdsMenuDeleteRows = 32776;
inline constexpr int kIdsMenuNewRow = 32777;
inline constexpr int kIdsMenuCopyAndEditRow = 32786;
inline constexpr int kIdsTooManyCharacters = 61716;  // "%1" is the allowed number of characters

// Sensor dialog: caption and group boxes.
inline constexpr int kIdsSensorDlgCaption = 3300;
inline constexpr int kIdsSensorDlgGroupGeneral = 3301;
inline constexpr int kIdsSensorDlgGroupCharacteristics = 3302;
inline constexpr int kIdsSensorDlgGroupThreePoint = 3303;
inline constexpr int kIdsSensorDlgGroupFourPoint = 3304;

// Sensor dialog: the labels of its fields.
inline constexpr int kIdsSensorDlgSensor = 3310;
inline constexpr int kIdsSensorDlgSerialNumber = 3311;
inline constexpr int kIdsSensorDlgComment = 3312;
inline constexpr int kIdsSensorDlgCalibrationDate = 3313;
inline constexpr int kIdsSensorDlgAmplifier = 3314;
inline constexpr int kIdsSensorDlgPhysicalUnit = 3315;
inline constexpr int kIdsSensorDlgSensorKind = 3316;
inline constexpr int kIdsSensorDlgSensorSignal = 3317;
inline constexpr int kIdsSensorDlgAtNominalValue = 3318;
inline constexpr int kIdsSensorDlgOffset = 3319;
inline constexpr int kIdsSensorDlgLowerElectrical = 3320;
inline constexpr int kIdsSensorDlgLowerPhysical = 3321;
inline constexpr int kIdsSensorDlgUpperElectrical = 3322;
inline constexpr int kIdsSensorDlgUpperPhysical = 3323;
inline constexpr int kIdsSensorDlgCoupling = 3324;
inline constexpr int kIdsSensorDlgInputType = 3325;
inline constexpr int kIdsSensorDlgFilter = 3326;
inline constexpr int kIdsSensorDlgBridgeType = 3327;
inline constexpr int kIdsSensorDlgBridgePower = 3328;

// Sensor dialog: the entries of its drop-down lists, in list order (stored into the record as shown).
inline constexpr int kIdsAmplifierVoltage = 3340;
inline constexpr int kIdsAmplifierCharge = 3341;
inline constexpr int kIdsAmplifierStrainGauge = 3342;
inline constexpr int kIdsCouplingDc = 3343;
inline constexpr int kIdsCouplingAc = 3344;
inline constexpr int kIdsCouplingIcp = 3345;
inline constexpr int kIdsInputSingle = 3346;
inline constexpr int kIdsInputSymmetrical = 3347;
inline constexpr int kIdsFilterNone = 3348;
inline constexpr int kIdsFilterHighPass22Hz = 3349;
inline constexpr int kIdsFilterLowPass1500Hz = 3350;
inline constexpr int kIdsFilterLowPass1kHz = 3351;
inline constexpr int kIdsFilterLowPass4kHz = 3352;
inline constexpr int kIdsBridgeFull = 3353;
inline constexpr int kIdsBridgeHalf = 3354;
inline constexpr int kIdsSensorPassive = 3355;
inline constexpr int kIdsSensorActive = 3356;

// Edits of list files that meet a change on disk, and the Edit menu's undo and redo.
inline constexpr int kIdsChangeNotSaved =
    3400;  // "%1" a list file: another program changed it under an edit that could not follow
inline constexpr int kIdsChangeFileGone = 3401;  // "%1" a list file that is gone or can no longer be read
inline constexpr int kIdsHistoryEnded =
    3402;  // "%1" a list file changed outside the program: its undo steps are gone
inline constexpr int kIdsMenuEditPopup = 3403;
inline constexpr int kIdsMenuUndo = 3404;
inline constexpr int kIdsMenuRedo = 3405;
inline constexpr int kIdsUndoStep = 3406;  // "%1" the step, e.g. "delete of 3 rows"
inline constexpr int kIdsRedoStep = 3407;  // "%1" the step
inline constexpr int kIdsStepEditRow = 3408;
inline constexpr int kIdsStepDeleteRow = 3409;
inline constexpr int kIdsStepDeleteRows = 3410;  // "%1" the number of rows
inline constexpr int kIdsStepNewRow = 3411;
inline constexpr int kIdsStepCopyRow = 3412;
inline constexpr int kIdsStepRemoveFile = 3413;  // "%1" the file's name
inline constexpr int kIdsStepNewCatalogue = 3414;
inline constexpr int kIdsFieldNeedsNumber = 3415;  // "%1" is the field's label

// List view: headers of the columns that show a signal's context, after every category's own.
inline constexpr int kIdsColMessage = 3416;
inline constexpr int kIdsColIdHex = 3417;
inline constexpr int kIdsColTransmitter = 3418;
inline constexpr int kIdsColReceivers = 3419;
inline constexpr int kIdsColMinimum = 3420;
inline constexpr int kIdsColMaximum = 3421;
inline constexpr int kIdsColMultiplexing = 3422;
inline constexpr int kIdsColValueDescriptions = 3423;
inline constexpr int kIdsColCycleTime = 3424;
inline constexpr int kIdsColFile = 3425;
inline constexpr int kIdsColFrame = 3426;
inline constexpr int kIdsColPdu = 3427;
// The header's context menu and the View menu.
inline constexpr int kIdsShowAllColumns = 3428;
inline constexpr int kIdsMenuViewPopup = 3429;
inline constexpr int kIdsMenuDetailPane = 3430;

// The detail pane under the list: the current signal's message.
inline constexpr int kIdsDetailNoSignal = 3440;
inline constexpr int kIdsDetailNoSignalList = 3441;
inline constexpr int kIdsDetailValue = 3442;
inline constexpr int kIdsDetailDescription = 3443;
inline constexpr int kIdsDetailIdentifier = 3444;
inline constexpr int kIdsDetailMessageComment = 3445;
inline constexpr int kIdsDetailPduPosition = 3446;
inline constexpr int kIdsDetailCut = 3447;       // "%1" the names of the signals cut
inline constexpr int kIdsDetailCutMark = 3448;   // after a signal's name in a bit's tooltip
inline constexpr int kIdsDetailOverlap = 3449;   // a bit's tooltip
inline constexpr int kIdsDetailBitPlace = 3450;  // "%1" the byte, "%2" the bit
inline constexpr int kIdsDetailPicture = 3451;   // the accessible name of the bit picture
// What a reader could not use (see ProblemKind).
inline constexpr int kIdsProblemEmptyFile = 3460;
inline constexpr int kIdsProblemNotUtf8 = 3461;
inline constexpr int kIdsProblemStringNotClosed = 3462;
inline constexpr int kIdsProblemMessageLineNotRead = 3463;
inline constexpr int kIdsProblemSignalLineNotRead = 3464;
inline constexpr int kIdsProblemUnknownSignal = 3465;
inline constexpr int kIdsProblemSignalOutsideMessage = 3466;
inline constexpr int kIdsProblemSignalsShareBits = 3467;
inline constexpr int kIdsProblemSignalNameAgain = 3468;
inline constexpr int kIdsProblemMessageIdAgain = 3469;
inline constexpr int kIdsProblemUnknownMessage = 3470;
inline constexpr int kIdsProblemUtf16Text = 3471;
inline constexpr int kIdsProblemXmlNotWellFormed = 3472;
inline constexpr int kIdsProblemEncodingNotSupported = 3473;
inline constexpr int kIdsProblemFibexVersionTooOld = 3474;
inline constexpr int kIdsProblemNoClusters = 3475;
inline constexpr int kIdsProblemUnknownReference = 3476;
inline constexpr int kIdsProblemSignalWithoutCoding = 3477;
inline constexpr int kIdsProblemClusterWithoutSignals = 3478;
inline constexpr int kIdsProblemMoreFieldsThanHeader = 3479;
inline constexpr int kIdsProblemNotANumber = 3480;
inline constexpr int kIdsProblemNotText = 3481;
inline constexpr int kIdsProblemFileMissing = 3482;
inline constexpr int kIdsProblemFileUnreadable = 3483;
// The problems view, the list pane's count of problems and the tree's marks.
inline constexpr int kIdsProblemsPane = 3490;
inline constexpr int kIdsMenuProblemsPane = 3491;
inline constexpr int kIdsProblemsOfShownFile = 3492;
inline constexpr int kIdsProblemsOfCatalogue = 3493;
inline constexpr int kIdsProblemsCount = 3494;  // "%1" the number, more than one
inline constexpr int kIdsProblemsCountOne = 3495;
inline constexpr int kIdsProblemsTooltip = 3496;  // a file node's tooltip: "%1" errors, "%2" warnings
inline constexpr int kIdsProblemsColFile = 3497;
inline constexpr int kIdsProblemsColLine = 3498;
inline constexpr int kIdsProblemsColColumn = 3499;
inline constexpr int kIdsProblemsColSeverity = 3500;
inline constexpr int kIdsProblemsColMessage = 3501;
inline constexpr int kIdsProblemsColText = 3502;
inline constexpr int kIdsSeverityError = 3503;
inline constexpr int kIdsSeverityWarning = 3504;
inline constexpr int kIdsColCluster = 3505;
inline constexpr int kIdsMenuExportList = 3506;
inline constexpr int kIdsExportListTitle = 3507;
inline constexpr int kIdsExportCsvType = 3508;   // "%1" the patterns
inline constexpr int kIdsExportTsvType = 3509;   // "%1" the patterns
inline constexpr int kIdsExportJsonType = 3510;  // "%1" the patterns
inline constexpr int kIdsExportNothing = 3511;
inline constexpr int kIdsMenuCompare = 3512;   // the tree's command for two selected files
inline constexpr int kIdsCompareTitle = 3513;  // "%1" and "%2" the files compared
inline constexpr int kIdsCompareChangeColumn = 3514;
inline constexpr int kIdsCompareAdded = 3515;
inline constexpr int kIdsCompareRemoved = 3516;
inline constexpr int kIdsCompareChanged = 3517;
inline constexpr int kIdsCompareBefore = 3518;   // "%1" the value before
inline constexpr int kIdsCompareSummary = 3519;  // "%1" records, "%2" added, "%3" removed, "%4" changed
inline constexpr int kIdsCompareEqual = 3520;

// The first hour (3600 to 3699): adding files, the empty list's hint, the Vaskrel4 question and
// the language menu.
inline constexpr int kIdsMenuAddFiles = 3600;        // the File menu's entry for the add dialog
inline constexpr int kIdsAddFilesTitle = 3601;       // the add dialog's title
inline constexpr int kIdsAddFilesAllKinds = 3602;    // "%1" the patterns of all four kinds
inline constexpr int kIdsAddFilesCanType = 3603;     // "%1" the patterns
inline constexpr int kIdsAddFilesFibexType = 3604;   // "%1" the patterns
inline constexpr int kIdsAddFilesMslType = 3605;     // "%1" the patterns
inline constexpr int kIdsAddFilesSensorType = 3606;  // "%1" the patterns
inline constexpr int kIdsEmptyListHint = 3610;       // in a list that shows nothing: how files come in
inline constexpr int kIdsVaskrel4Question = 3620;    // the start's question and what it changes
inline constexpr int kIdsMenuVaskrel4 = 3621;        // the entry that asks the question again
inline constexpr int kIdsVaskrel4NextStart = 3622;   // said after the question was answered from the menu
inline constexpr int kIdsMenuOptionsPopup = 3630;
inline constexpr int kIdsMenuLanguage = 3631;    // the language submenu
inline constexpr int kIdsLanguageGerman = 3632;  // each language by its own name
inline constexpr int kIdsLanguageEnglish = 3633;
inline constexpr int kIdsLanguageNextStart = 3634;  // the submenu's note on when a choice applies
inline constexpr int kIdsLanguageChanged = 3635;    // said, in the language chosen, after a choice

// List view: CAN column headers (columns 4 and 5 have fixed texts).
inline constexpr int kIdsCanColSensor = 3016;
inline constexpr int kIdsCanColSerialNumber = 3017;
inline constexpr int kIdsCanColComment = 3018;
inline constexpr int kIdsCanColUnit = 3019;
inline constexpr int kIdsCanColDataBytes = 3020;
inline constexpr int kIdsColStartBit = 3021;  // CAN column 7, FIBEX column 11
inline constexpr int kIdsColLength = 3022;    // CAN column 8, FIBEX column 12
inline constexpr int kIdsCanColFormat = 3023;
inline constexpr int kIdsColFactor = 3024;  // CAN column 10, FIBEX column 15
inline constexpr int kIdsColOffset = 3025;  // CAN column 11, FIBEX column 16

// List view: the filter box above the list.
inline constexpr int kIdsFilterPlaceholder = 3190;
inline constexpr int kIdsFilterCount = 3191;  // "%1" rows shown, "%2" rows of the list

// List view: FIBEX column headers (columns 7 to 9 have fixed texts; 11, 12, 15, 16 share the CAN ids).
inline constexpr int kIdsFibexColSensor = 3031;
inline constexpr int kIdsFibexColLongName = 3032;
inline constexpr int kIdsFibexColComment = 3033;
inline constexpr int kIdsFibexColUnit = 3034;
inline constexpr int kIdsFibexColFrom = 3035;
inline constexpr int kIdsFibexColTo = 3036;
inline constexpr int kIdsFibexColSlotId = 3037;
inline constexpr int kIdsFibexColFrameBytes = 3038;
inline constexpr int kIdsFibexColDataType = 3039;
inline constexpr int kIdsFibexColByteOrder = 3040;

// List view: the tooltips of the column headers (what a column holds, in which unit).
inline constexpr int kIdsCanTipName = 3700;
inline constexpr int kIdsCanTipSerialNumber = 3701;
inline constexpr int kIdsCanTipComment = 3702;
inline constexpr int kIdsCanTipUnit = 3703;
inline constexpr int kIdsCanTipId = 3704;
inline constexpr int kIdsCanTipIdBits = 3705;
inline constexpr int kIdsCanTipDataBytes = 3706;
inline constexpr int kIdsCanTipStartBit = 3707;
inline constexpr int kIdsColTipLength = 3708;
inline constexpr int kIdsCanTipFormat = 3709;
inline constexpr int kIdsColTipFactor = 3710;
inline constexpr int kIdsColTipOffset = 3711;
inline constexpr int kIdsCanTipMessage = 3712;
inline constexpr int kIdsCanTipIdHex = 3713;
inline constexpr int kIdsCanTipTransmitter = 3714;
inline constexpr int kIdsCanTipReceivers = 3715;
inline constexpr int kIdsCanTipMinimum = 3716;
inline constexpr int kIdsCanTipMaximum = 3717;
inline constexpr int kIdsCanTipMultiplexing = 3718;
inline constexpr int kIdsCanTipValueDescriptions = 3719;
inline constexpr int kIdsCanTipCycleTime = 3720;
inline constexpr int kIdsCanTipFile = 3721;
inline constexpr int kIdsFibexTipName = 3730;
inline constexpr int kIdsFibexTipLongName = 3731;
inline constexpr int kIdsFibexTipComment = 3732;
inline constexpr int kIdsFibexTipUnit = 3733;
inline constexpr int kIdsFibexTipFrom = 3734;
inline constexpr int kIdsFibexTipTo = 3735;
inline constexpr int kIdsFibexTipSlotId = 3736;
inline constexpr int kIdsFibexTipBaseCycle = 3737;
inline constexpr int kIdsFibexTipCycleRepetition = 3738;
inline constexpr int kIdsFibexTipCanId = 3739;
inline constexpr int kIdsFibexTipFrameBytes = 3740;
inline constexpr int kIdsFibexTipStartBit = 3741;
inline constexpr int kIdsFibexTipDataType = 3742;
inline constexpr int kIdsFibexTipByteOrder = 3743;
inline constexpr int kIdsFibexTipFrame = 3744;
inline constexpr int kIdsFibexTipPdu = 3745;
inline constexpr int kIdsFibexTipMultiplexing = 3746;
inline constexpr int kIdsFibexTipValueDescriptions = 3747;
inline constexpr int kIdsFibexTipCycleTime = 3748;
inline constexpr int kIdsMslTipNumber = 3750;
inline constexpr int kIdsMslTipName = 3751;
inline constexpr int kIdsMslTipUnit = 3752;
inline constexpr int kIdsMslTipPolarity = 3753;
inline constexpr int kIdsMslTipFrom = 3754;
inline constexpr int kIdsMslTipTo = 3755;
inline constexpr int kIdsSensorTipType = 3760;
inline constexpr int kIdsSensorTipDesignation = 3761;
inline constexpr int kIdsSensorTipSerialNumber = 3762;
inline constexpr int kIdsSensorTipCalibrationDate = 3763;
inline constexpr int kIdsSensorTipSignalMv = 3764;
inline constexpr int kIdsSensorTipNominal = 3765;
inline constexpr int kIdsSensorTipUnit = 3766;
inline constexpr int kIdsSensorTipOffsetMv = 3767;
inline constexpr int kIdsSensorTipLowerElectrical = 3768;
inline constexpr int kIdsSensorTipLowerPhysical = 3769;
inline constexpr int kIdsSensorTipUpperElectrical = 3770;
inline constexpr int kIdsSensorTipUpperPhysical = 3771;
inline constexpr int kIdsSensorTipSupply = 3772;
inline constexpr int kIdsSensorTipAmplifier = 3773;
inline constexpr int kIdsSensorTipSignal = 3774;
inline constexpr int kIdsSensorTipNominalThreePoint = 3775;
inline constexpr int kIdsSensorTipOffsetV = 3776;
inline constexpr int kIdsSensorTipLowerElectricalFour = 3777;
inline constexpr int kIdsSensorTipLowerPhysicalFour = 3778;
inline constexpr int kIdsSensorTipUpperElectricalFour = 3779;
inline constexpr int kIdsSensorTipUpperPhysicalFour = 3780;
inline constexpr int kIdsSensorTipCoupling = 3781;
inline constexpr int kIdsSensorTipInputType = 3782;
inline constexpr int kIdsSensorTipFilter = 3783;
inline constexpr int kIdsSensorTipBridgeType = 3784;
inline constexpr int kIdsSensorTipBridgeSupply = 3785;
inline constexpr int kIdsSensorTipKind = 3786;
// List view: copying and dragging many rows in slices.
inline constexpr int kIdsTransferCopying = 3790;   // "%1" the number of rows
inline constexpr int kIdsTransferDragging = 3791;  // "%1" the number of rows
inline constexpr int kIdsTransferCancel = 3792;

}  // namespace morvalen
