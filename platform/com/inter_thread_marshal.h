// Carrying an interface from one thread of the process to another through a
// stream, as the platform does it: the sending thread marshals the interface
// into a stream (CoMarshalInterThreadInterfaceInStream), hands the stream
// over, and the receiving thread unmarshals it (CoGetInterfaceAndReleaseStream).
//
// Every thread here is in the one multithreaded apartment, so the receiving
// thread gets a pointer to the same object (or to the same proxy of an object
// of another process) and calls it directly. What the stream carries is a
// reference: taken by the marshal (a QueryInterface for the interface id),
// given up exactly once, by the unmarshal or by CoReleaseMarshalData; a
// second unmarshal of the same data fails with CO_E_OBJNOTCONNECTED.
//
// The marshalled form is 32 bytes at the stream's position: a mark, a number
// standing for the reference in this process, and the interface id. It means
// nothing in another process.
#pragma once

#include "platform/com/istream.h"

constexpr DWORD MSHCTX_INPROC = 3;
constexpr DWORD MSHLFLAGS_NORMAL = 0;

constexpr HRESULT CO_E_OBJNOTCONNECTED = MakeHresult(0x800401FD);
constexpr HRESULT RPC_E_INVALID_OBJREF = MakeHresult(0x8001011D);

// Writes the marshalled form of the interface at the stream's position.
// Only MSHCTX_INPROC and MSHLFLAGS_NORMAL (E_INVALIDARG otherwise);
// E_NOINTERFACE when the object has no such interface.
HRESULT CoMarshalInterface(IStream* pStm, REFIID riid, IUnknown* pUnk, DWORD dwDestContext, void* pvDestContext,
                           DWORD mshlflags);
// Reads the marshalled form at the stream's position and gives the interface
// asked for (its own reference); the marshalled reference is given up.
HRESULT CoUnmarshalInterface(IStream* pStm, REFIID riid, void** ppv);
// Gives up the marshalled reference at the stream's position unused.
HRESULT CoReleaseMarshalData(IStream* pStm);

// A new stream holding the marshalled interface, positioned at its start.
HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* pUnk, LPSTREAM* ppStm);
// Unmarshals from the stream's position, then releases the stream, also
// when the unmarshal fails.
HRESULT CoGetInterfaceAndReleaseStream(LPSTREAM pStm, REFIID iid, void** ppv);
