// The records of the accounting module's monthly files: "CNLCmmyy.DAT" holds the
// month's entries (46 bytes each), "CNLGmmyy.DAT" their managerial apportionments
// (20 bytes each). Both are record files of the foundation library: record 0 is
// the header, data records count from 1.
//
// An entry's amount adds to its debit account and subtracts from its credit
// account. The apportionments of one entry are consecutive; the entry names the
// first of them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/currency.h"
#include "platform/win_types.h"

namespace vq::family {

#pragma pack(push, 1)

struct AccountingEntryRecord {
  ULONG number;              // the entry's own number within the month
  BYTE reserved1[4];
  ULONG first_apportionment; // record of the month's "CNLG" file, 0 none
  BYTE reserved2[6];
  CY amount;
  ULONG debit_account;
  ULONG credit_account;
  USHORT financial_mark;
  SHORT code;                // entry code (history code)
  SHORT branch;
  BYTE day;                  // day of the month
  BYTE deleted;              // 1: counted by no reader
  BYTE reserved3[4];
};

struct ApportionmentRecord {
  CY amount;
  ULONG entry;               // bits 0-23: the entry's record number in "CNLC"
  ULONG managerial_account;
  ULONG accounting_account;  // the entry's debit or credit account
};

#pragma pack(pop)

static_assert(sizeof(AccountingEntryRecord) == 46);
static_assert(offsetof(AccountingEntryRecord, first_apportionment) == 8);
static_assert(offsetof(AccountingEntryRecord, amount) == 18);
static_assert(offsetof(AccountingEntryRecord, debit_account) == 26);
static_assert(offsetof(AccountingEntryRecord, credit_account) == 30);
static_assert(offsetof(AccountingEntryRecord, financial_mark) == 34);
static_assert(offsetof(AccountingEntryRecord, code) == 36);
static_assert(offsetof(AccountingEntryRecord, branch) == 38);
static_assert(offsetof(AccountingEntryRecord, day) == 40);
static_assert(offsetof(AccountingEntryRecord, deleted) == 41);
static_assert(sizeof(ApportionmentRecord) == 20);
static_assert(offsetof(ApportionmentRecord, entry) == 8);

// "CNLC0314.DAT" for March 2014 (kind "CNLC" or "CNLG", month and year as MMYY).
std::string MonthFileName(const char* kind, int month, int year);

}  // namespace vq::family
