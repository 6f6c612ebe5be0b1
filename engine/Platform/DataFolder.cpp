/*
 * Keeps one callback for the whole process; setting another replaces it, and each report of a
 * write runs it synchronously.
 */
#include "engine/Platform/DataFolder.h"

#include <utility>

namespace Engine {

namespace {

DataFolder::Listener& Current() {
    static DataFolder::Listener listener;
    return listener;
}

}  // namespace

void DataFolder::SetWrittenListener(Listener listener) { Current() = std::move(listener); }

void DataFolder::Written() {
    if (const Listener& listener = Current()) listener();
}

}  // namespace Engine
