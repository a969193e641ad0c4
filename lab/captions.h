// Every text the lab shows, in one place: captions, menus, messages, the status line and the
// headers of its tables. (The help window's text is its own document, lab/office/help_text.cpp.)
#pragma once

namespace orvanel::captions {

// The window and its controls.
inline constexpr char kLabTitle[] = "Orvanel (ideals)";
inline constexpr char kLblPres[] =
    "Pressió (Pa) calculada a partir dels xocs contra les parets del recipient:";
inline constexpr char kLblPresTemp[] =
    "Es retarda el doble del temps prefixat en cada primera mesura, per tal que el gas sigui "
    "uniforme.";
inline constexpr char kLblVolum[] = "Volum (cm3):";
inline constexpr char kLblVolumMin[] = "Volum Mínim  Pressió Màxima";
inline constexpr char kLblVolumMax[] = "Volum Màxim  Pressió Mínima";
inline constexpr char kLblTempMax[] = "Temperatura màxima";
inline constexpr char kLblTempMin[] = "Temperatura mínima";
inline constexpr char kLblTermo[] = "Termo";
inline constexpr char kLabel1[] = "L'estat gasós";

// The menus.
inline constexpr char kMnuArxiu[] = "&Arxiu";
inline constexpr char kArxiuText[] = "Document de text";
inline constexpr char kArxiuExcelPos[] = "Excel (posicions)";
inline constexpr char kArxiuExcelVel[] = "Excel (velocitats)";
inline constexpr char kArxiuExcelPV[] = "Excel (gràfica PV)";
inline constexpr char kArxiuExcelPT[] = "Excel (gràfica PT)";
inline constexpr char kArxiuInforme[] = "Elaboració d'informe (Word)";
inline constexpr char kArxiuInformExem[] = "Exemple";
inline constexpr char kArxiuInformFitxa[] = "Fitxa per emplenar";
inline constexpr char kArxiuDesar[] = "Desar taula...";
inline constexpr char kArxiuSortir[] = "Sortir";
inline constexpr char kMnuAccions[] = "A&ccions";
inline constexpr char kAccionsNovesPos[] = "Assignar Noves posicions";
inline constexpr char kAccionsCongelar[] = "Congelar imatge";
inline constexpr char kAccionsMarcar[] = "Marcar/Desmarcar partícules";
inline constexpr char kMnuEines[] = "&Eines";
inline constexpr char kEinesNombreP[] = "Nombre de partícules";
inline constexpr char kPredeterminat[] = "Predeterminat";
inline constexpr char kEinesNombrePAug[] = "Augmentar";
inline constexpr char kEinesNombrePDis[] = "Disminuir";
inline constexpr char kEinesDiametre[] = "Diàmetre";
inline constexpr char kEinesDiam05[] = "1:2";
inline constexpr char kEinesDiam15[] = "1,5:1";
inline constexpr char kEinesDiam2[] = "2:1";
inline constexpr char kEinesDiamAf[] = "Afinar";
inline constexpr char kEinesDiamAfAu[] = "(+)";
inline constexpr char kEinesDiamAfDi[] = "(-)";
inline constexpr char kEinesTempsP[] = "Temps per mesurar pressions i temp.";
inline constexpr char kEinesTempsP5[] = "5 s";
inline constexpr char kEinesTempsPPre[] = "Predeterminat (10 s)";
inline constexpr char kEinesTempsP20[] = "20 s";
inline constexpr char kEinesTempsP30[] = "30 s";
inline constexpr char kEinesXocsReals[] = "Xocs elàstics reals";
inline constexpr char kMnuDades[] = "&Operacions";
inline constexpr char kDadesPos[] = "Determinar posició";
inline constexpr char kDadesUna[] = "D'una partícula";
inline constexpr char kDadesTotes[] = "De totes les partícules (taula)";
inline constexpr char kDadesVel[] = "Determinar velocitat";
inline constexpr char kDadesPV[] = "Calcular P en funció de V a T constant (taula)";
inline constexpr char kDadesPT[] = "Calcular P en funció de T a V constant (taula)";
inline constexpr char kDadesEsborrar[] = ".............Esborrar taules";
inline constexpr char kMnuFinestra[] = "&Finestra";
inline constexpr char kFinPre[] = "Presentació";
inline constexpr char kFinTeo[] = "Introducció teòrica";
inline constexpr char kFinProp[] = "Propostes de treball";
inline constexpr char kFinGuia[] = "Guia didàctica";
inline constexpr char kFinVelocitats[] = "Distribució de velocitats";
inline constexpr char kFinGrafiques[] = "Gràfiques en directe";
inline constexpr char kMnuAjuda[] = "A&juda";

// The status line: before and after the number of seconds, and the clock's warning before and
// after the requested temperature.
inline constexpr char kWaitingBefore[] = "Esperant ";
inline constexpr char kWaitingAfter[] = " s per tal que el gas sigui més uniforme .....";
inline constexpr char kMeasuringBefore[] = "Mesurant la pressió mitjana cada ";
inline constexpr char kMeasuringAfter[] = " s.........";
inline constexpr char kClockBehindBefore[] = "L'ordinador no arriba als";
inline constexpr char kClockBehindAfter[] = " K: proveu-ho amb menys partícules.";

// The status line when a count or diameter needs more room than the box has: the start, then
// the packing limit as a percentage and the end.
inline constexpr char kBoxEnlarged[] =
    "Volum augmentat: en un recipient més petit les partícules n'ocuparien més del";
inline constexpr char kNoRoom[] =
    "No hi caben: fins i tot al volum màxim les partícules n'ocuparien més del";
inline constexpr char kPercent[] = " %.";

// The tables.
inline constexpr char kPtTitle[] = "Dades Pressió-Temperatura a Volum constant";
inline constexpr char kPvTitle[] = "Taula de Pressió-Volum a Temperatura constant";
inline constexpr char kDiameterField[] = "Diàmetre: ";
inline constexpr char kParticlesField[] = "   Partícules: ";
inline constexpr char kVolumeField[] = "Volum (cm3): ";
inline constexpr char kTemperatureField[] = "Temp(K): ";
inline constexpr char kPtPressureColumn[] = "  P (Pa)  ";
inline constexpr char kPtTemperatureColumn[] = "T(K)";
inline constexpr char kPvPressureColumn[] = "  P(Pa)   ";
inline constexpr char kPvVolumeColumn[] = "V(cm3)";
inline constexpr char kPositionColumns[3][5] = {"   X", "   Y", "   Z"};
inline constexpr char kVelocityColumns[3][6] = {"   Vx", "   Vy", "   Vz"};
// A particle's read-out label, before each of its three numbers.
inline constexpr char kPositionReadout[3][5] = {"x:", ", y:", ", z:"};
inline constexpr char kVelocityReadout[3][8] = {" Vx:", " , Vy:", " , Vz:"};

// Leaving with a table that was neither saved nor exported.
inline constexpr char kUnsavedQuestion[] =
    "La taula té dades que no s'han desat. Voleu desar-la abans de sortir?";
inline constexpr char kUnsavedTitle[] = "Sortir";
inline constexpr char kSaveButton[] = "&Desar";
inline constexpr char kLeaveButton[] = "&Sortir sense desar";
inline constexpr char kCancelButton[] = "&Cancel·lar";

// Documents and the office.
inline constexpr char kFailureMessage[] = "El procés requerit ha fallat";
// After kFailureMessage when the office did not answer in time; asked with kYes and kNo.
inline constexpr char kOfficeNotAnswering[] =
    "El LibreOffice no respon. Voleu tancar-lo i obrir-ne un de nou? Es perdran els documents que "
    "no hàgiu desat.";
inline constexpr char kYes[] = "Sí";
inline constexpr char kNo[] = "No";
inline constexpr char kSaveTitle[] = "Desar taula";
inline constexpr char kOdsFilter[] = "Full de càlcul OpenDocument (*.ods)";
inline constexpr char kCsvFilter[] = "Text CSV, separat per punts i comes (*.csv)";
// A save that failed: %1 the file, %2 the system's reason.
inline constexpr char kCannotSave[] = "No s'ha pogut desar la taula a «%1»: %2.";
// %1 the file's name.
inline constexpr char kOtherUsersFile[] =
    "El fitxer «%1» és d'un altre usuari i no es pot substituir. Deseu la taula amb un altre "
    "nom.";

// What assistive technology reads: the controls' names and descriptions, and the spoken texts.
inline constexpr char kNameVolumeBar[] = "Volum del recipient";
inline constexpr char kDescVolumeBar[] =
    "Canvia l'aresta del cub: a l'esquerra, volum mínim i pressió màxima; a la dreta, volum "
    "màxim i pressió mínima.";
inline constexpr char kNameTemperatureBar[] = "Temperatura";
inline constexpr char kDescTemperatureBar[] =
    "Amunt, temperatura més alta; avall, més baixa. La temperatura demanada és 250000 dividit "
    "pel quadrat de l'interval del rellotge en mil·lisegons.";
inline constexpr char kNamePressure[] = "Pressió (Pa)";
inline constexpr char kDescPressure[] =
    "Pressió mitjana mesurada a partir dels xocs contra les parets en l'últim interval.";
inline constexpr char kNameVolume[] = "Volum lliure (cm³)";
inline constexpr char kDescVolume[] = "Volum del recipient menys el de les partícules.";
inline constexpr char kNameCount[] = "Nombre de partícules";
inline constexpr char kNameTable[] = "Taula de dades";
inline constexpr char kDescTableEmpty[] = "Encara no hi ha cap taula.";
// Before the columns of the table, then before the row the cursor is on.
inline constexpr char kDescTableColumns[] = "Columnes: ";
inline constexpr char kDescTableRow[] = ". Fila actual: ";
inline constexpr char kNameContainer[] = "Recipient amb les partícules";
inline constexpr char kDescContainer[] =
    "F6 hi entra. Les fletxes, el tabulador, Inici i Fi porten el cursor d'una partícula a una "
    "altra; Retorn o espai hi fa el que fa un clic; Escapada en surt. F2 llegeix l'última "
    "mesura, F3 descriu l'escena i F4 atura o reprèn el text de les propietats.";
inline constexpr char kNameStatus[] = "Estat de la mesura";
inline constexpr char kNameProperties[] = "Propietats dels gasos";
inline constexpr char kNameReadout[] = "Lectura de la partícula";
inline constexpr char kNameThermometer[] = "Termòmetre";
inline constexpr char kNameTableScroll[] = "Desplaçament de la taula";
inline constexpr char kNameLaw[] = "Gràfica de la llei";
inline constexpr char kNameSecond[] = "Segona gràfica";
inline constexpr char kNameSpeeds[] = "Histograma de velocitats";
inline constexpr char kDescSpeeds[] =
    "Nombre de partícules per interval de velocitat, amb la corba de Maxwell-Boltzmann.";
inline constexpr char kNameHelpText[] = "Text de l'ajuda";
inline constexpr char kNameHelpScroll[] = "Desplaçament de l'ajuda";
inline constexpr char kNameWindowScrollH[] = "Desplaçament horitzontal de la finestra";
inline constexpr char kNameWindowScrollV[] = "Desplaçament vertical de la finestra";

// Units and fields of the spoken values.
inline constexpr char kCm3[] = " cm³";
inline constexpr char kKelvin[] = " K";
inline constexpr char kPascal[] = " Pa";
inline constexpr char kSpokenMeasurement[] = "Nova mesura: pressió ";
inline constexpr char kSpokenTemperature[] = ", temperatura ";
inline constexpr char kSpokenNoMeasurement[] = "Encara no hi ha cap mesura.";
inline constexpr char kSpokenRow[] = "Fila ";
inline constexpr char kSpokenParticle[] = "Partícula ";
inline constexpr char kSpokenOf[] = " de ";
inline constexpr char kSpokenMarked[] = ", marcada";
inline constexpr char kSpokenMarkedNow[] = "Marcada";
inline constexpr char kSpokenUnmarkedNow[] = "Desmarcada";
inline constexpr char kSpokenPressureField[] = "P ";
inline constexpr char kSpokenVolumeField[] = "V ";
inline constexpr char kSpokenTemperatureField[] = "T ";
inline constexpr char kSpokenPositionFields[3][3] = {"x ", "y ", "z "};
inline constexpr char kSpokenVelocityFields[3][4] = {"Vx ", "Vy ", "Vz "};
inline constexpr char kSpokenSeparator[] = ", ";
inline constexpr char kColumnsPv[] = "P (Pa), V (cm³)";
inline constexpr char kColumnsPt[] = "P (Pa), T (K)";
inline constexpr char kColumnsPositions[] = "x, y, z";
inline constexpr char kColumnsVelocities[] = "Vx, Vy, Vz";
// The scene: "Recipient cúbic amb 125 partícules. Volum lliure: 3171 cm³. ..."
inline constexpr char kSceneParticles[] = "Recipient cúbic amb ";
inline constexpr char kSceneParticlesAfter[] = " partícules. Volum lliure: ";
inline constexpr char kSceneTemperature[] = ". Temperatura mesurada: ";
inline constexpr char kSceneNoTemperature[] = ". Encara no s'ha mesurat la temperatura";
inline constexpr char kSceneRequested[] = "; demanada pel rellotge: ";
inline constexpr char kSceneMarked[] = ". Partícula marcada: ";
inline constexpr char kSceneMarkedMore[] = " partícules marcades; la primera: ";
inline constexpr char kSceneNoneMarked[] = ". Cap partícula marcada";
inline constexpr char kSceneFrozen[] = ". La imatge està congelada.";
inline constexpr char kSceneMoving[] = ". Les partícules es mouen.";
// The status line while the picture is frozen.
inline constexpr char kFrozenCaption[] =
    "Imatge congelada: no es mesura. Descongeleu-la (menú Accions) per tornar a mesurar.";
inline constexpr char kPropertiesPaused[] = "Text de les propietats aturat";
inline constexpr char kPropertiesResumed[] = "Text de les propietats en marxa";

// The second gas: its submenu in "Eines", its note on the status line, its partial pressures.
inline constexpr char kEinesSegonGas[] = "Segon gas";
inline constexpr char kEinesSegonGasCap[] = "Cap";
inline constexpr char kEinesSegonGas4[] = "Massa 4 vegades la del primer";
inline constexpr char kEinesSegonGas10[] = "Massa 10 vegades la del primer";
inline constexpr char kEinesSegonGas20[] = "Massa 20 vegades la del primer";
inline constexpr char kTwoGasesNote[] = " Dos gasos: xocs elàstics reals.";
inline constexpr char kPartialFirst[] = "P₁ =";
inline constexpr char kPartialSecond[] = "  P₂ =";
inline constexpr char kNamePartialPressures[] = "Pressions parcials (Pa)";
inline constexpr char kDescPartialPressures[] =
    "La pressió de cada gas, dels seus propis xocs contra les parets; la suma és la pressió total.";

// The partial pressures table and its item in "Operacions".
inline constexpr char kDadesParcials[] = "Dades de pressions parcials";
inline constexpr char kPartialTitle[] = "Dades de pressions parcials";
inline constexpr const char* kPartialColumns[5] = {"  P₁ (Pa)  ", "  P₂ (Pa)  ", "  P (Pa)  ",
                                                   "  N₁  ", "  N₂  "};
inline constexpr char kColumnsPartial[] = "P₁, P₂ i P (Pa), N₁, N₂";
inline constexpr const char* kSpokenPartialFields[5] = {"P₁ ", "P₂ ", "P ", "N₁ ", "N₂ "};

// The hole in the right wall, its item at the end of "Accions" and its counts on the status line.
inline constexpr char kAccionsForat[] = "Obrir un forat";
inline constexpr char kAccionsForatTancar[] = "Tancar el forat";
inline constexpr char kHoleOpen[] = " Forat obert.";
inline constexpr char kHoleLeft[] = "Pel forat han sortit";
inline constexpr char kHoleAnd[] = " i";
inline constexpr char kHoleQuotient[] = "; quocient de ritmes";
inline constexpr char kHoleGraham[] = " (√(m₂/m₁) =";
inline constexpr char kHoleEnd[] = ").";
inline constexpr char kNameHole[] = "Partícules que han sortit pel forat";

// The speed window with two gases.
inline constexpr char kSpeedsFirstGas[] = "Primer gas";
inline constexpr char kSpeedsSecondGas[] = "Segon gas";
inline constexpr char kSpeedsFirstCurve[] = "M-B, primer gas";
inline constexpr char kSpeedsSecondCurve[] = "M-B, segon gas";
inline constexpr char kSpeedsRms1[] = "Velocitat quadràtica mitjana: primer gas";
inline constexpr char kSpeedsRms2[] = "     segon gas";
inline constexpr char kSpeedsRatio[] = "     Quocient:";
inline constexpr char kSpeedsGraham[] = "     √(m₂/m₁) (llei de Graham):";

// The menu item added at the end of "Operacions".
inline constexpr char kDadesDescriure[] = "Descripció de l'escena";

}  // namespace orvanel::captions
