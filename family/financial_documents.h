// The financial module's records of the fixture's documents, as its servers
// hand them out: titles, their settlements and treasury entries.
#pragma once

#include "family/company_fixture.h"
#include "family/family_records.h"

namespace vq::family {

void FillTitleRecord(const Title& title, _REG_TITULOPS* record);
// `sequence`: the settlement's 1-based place within its title.
void FillSettlementRecord(const Title& title, const Settlement& settlement, USHORT sequence, _REG_BAIXAPS* record);
void FillTreasuryRecord(const TreasuryEntry& entry, _REG_TESOURARIAPS* record);

}  // namespace vq::family
