// The exception barrier of the accounting report: a stretch of work run so
// that a failure raised as one of the system's own exceptions (the class
// library's CException family, thrown by pointer and deleted here; the
// family's CVQExceptionEx; a record file's CVQFileException) or as a
// platform failure code (_com_error) ends the stretch, keeps what it did
// so far and lets the report go on. Anything else, a programming error among
// them, goes on up.
#pragma once

#include "foundation/errors/cexception.h"
#include "foundation/errors/com_error.h"
#include "foundation/errors/vq_exception.h"
#include "foundation/recfile/vq_file_exception.h"
#include "platform/win_types.h"

// The stretch's own result, or S_OK when one of those exceptions ended it.
template <class Trecho>
HRESULT ExecutaSobBarreira(Trecho&& trecho) {
  try {
    return trecho();
  } catch (CException* e) {
    e->Delete();
  } catch (const CVQExceptionEx&) {
  } catch (const CVQFileException&) {
  } catch (const _com_error&) {
  }
  return S_OK;
}
