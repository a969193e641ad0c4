// Handlers of the documents, office and help commands.
#include <QApplication>

#include "lab/model/vimbel.h"

namespace orvanel {

void Vimbel::ArxiuText_Click() {}
void Vimbel::ArxiuExcelPos_Click() {}
void Vimbel::ArxiuExcelVel_Click() {}
void Vimbel::ArxiuExcelPV_Click() {}
void Vimbel::ArxiuExcelPT_Click() {}
void Vimbel::ArxiuInformExem_Click() {}
void Vimbel::ArxiuInformFitxa_Click() {}
void Vimbel::ArxiuSortir_Click() { QApplication::exit(0); }
void Vimbel::FinPre_Click() {}
void Vimbel::FinTeo_Click() {}
void Vimbel::FinProp_Click() {}
void Vimbel::FinGuia_Click() {}
void Vimbel::mnuAjuda_Click() {}

}  // namespace orvanel
