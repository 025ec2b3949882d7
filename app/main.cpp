/*
 * Starts the program: wxWidgets' macro supplies the entry point that creates HelloWorldApp.
 */
#include "HelloWorldApp.h"

wxIMPLEMENT_APP(HelloWorldApp);
