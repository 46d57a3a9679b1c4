// A table's declaration as it is stored: creating it, and checking that what is stored agrees.
#pragma once

#include "platform/store/connection.h"

namespace store {

Status checkLayout(Connection& connection, const Table& table);
Status createLayout(Connection& connection, const Table& table);
Status rebuildIndexes(Connection& connection, const Table& table);

}  // namespace store
