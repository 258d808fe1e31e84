#include <iostream>

#include "qor_tool.h"

int main(int argc, char** argv) { return qor_tool::RunQorTool(argc, argv, std::cout, std::cerr); }
