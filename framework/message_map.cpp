/*
 * Looks up a class's own handlers; a null answer sends the search on to the base map.
 */
#include "framework/message_map.h"

const MessageMap::Handler* MessageMap::FindMessage(UINT message) const {
  auto it = messages_.find(message);
  return it == messages_.end() ? nullptr : &it->second;
}

const MessageMap::Handler* MessageMap::FindCommand(UINT id) const {
  auto it = commands_.find(id);
  return it == commands_.end() ? nullptr : &it->second;
}
