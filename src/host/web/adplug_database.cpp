// AdPlug's players look up their song database through CAdPlug, whose home (adplug.cpp) brings
// every player along. The PC's player kit uses none: an empty database is all it needs.
#include <adplug/adplug.h>

CAdPlugDatabase* CAdPlug::database = nullptr;
