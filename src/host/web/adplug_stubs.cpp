// What AdPlug's players link against from parts of AdPlug that the page does without: the song
// database lives with every player (adplug.cpp), and the debug log would bring printf along.
// The PC's player kit needs no database, and the page keeps no log.
#include <adplug/adplug.h>
#include <adplug/debug.h>

CAdPlugDatabase* CAdPlug::database = nullptr;

extern "C" void AdPlug_LogWrite(const char*, ...) {}
