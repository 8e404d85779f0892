/*
 * Passes the process arguments to the front end unchanged and returns its result as the exit code.
 */
#include "frontend/app/FrontendApp.h"

int main(int argc, char** argv) { return frontend::FrontendApp::Main(argc, argv); }
