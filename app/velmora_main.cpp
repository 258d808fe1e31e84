/*
 * Hands the command line to app::Run and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char** argv) { return velmora::app::Run(argc, argv); }
