// The exports of the accounting module's library "MORPAX.dll", which the budget
// client loads by name at each call: the relationship between accounting and
// managerial accounts and the two apportionment registrations, each a modal
// dialog for the company, user and session given. C calling convention, no
// result.
#pragma once

#include <cstdint>

extern "C" {
using FuncaoMorpax = void (*)(const char* pszEmpresa, std::uint16_t iUsuario, std::int32_t lNumeroSecao);
void PedeRelacionamento(const char* pszEmpresa, std::uint16_t iUsuario, std::int32_t lNumeroSecao);
void PedePercentualRateio(const char* pszEmpresa, std::uint16_t iUsuario, std::int32_t lNumeroSecao);
void PedePercentualSoDefinir(const char* pszEmpresa, std::uint16_t iUsuario, std::int32_t lNumeroSecao);
}
