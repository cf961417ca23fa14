/*
 * Hands each call to a std::recursive_mutex, which counts its owner's repeated holds.
 */
#include "nessaly/PCriticalSection.h"

PCriticalSection::PCriticalSection() = default;
PCriticalSection::~PCriticalSection() = default;

void PCriticalSection::lock() { m_.lock(); }

bool PCriticalSection::tryLock() { return m_.try_lock(); }

void PCriticalSection::unlock() { m_.unlock(); }
