// Handlers of particle inspection and the Tools menu.
#include "lab/model/vimbel.h"

namespace orvanel {

void Vimbel::Caja_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double, double) {}
void Vimbel::Caja_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double, double) {}
void Vimbel::AccionsMarcar_Click() {}
void Vimbel::AccionsCongelar_Click() {}
void Vimbel::AccionsNovesPos_Click() {}
void Vimbel::DadesPosUna_Click() {}
void Vimbel::DadesPosTotes_Click() {}
void Vimbel::DadesVelUna_Click() {}
void Vimbel::DadesVelTotes_Click() {}
void Vimbel::EinesNombrePPre_Click() {}
void Vimbel::EinesNombrePAug_Click() {}
void Vimbel::EinesNombrePDis_Click() {}
void Vimbel::EinesDiamPre_Click() {}
void Vimbel::EinesDiam05_Click() {}
void Vimbel::EinesDiam15_Click() {}
void Vimbel::EinesDiam2_Click() {}
void Vimbel::EinesDiamAfAu_Click() {}
void Vimbel::EinesDiamAfDi_Click() {}
void Vimbel::EinesTempsP5_Click() {}
void Vimbel::EinesTempsPPre_Click() {}
void Vimbel::EinesTempsP20_Click() {}
void Vimbel::EinesTempsP30_Click() {}

}  // namespace orvanel
