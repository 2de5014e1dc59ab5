#include <iostream>

int main()
{
    std::cout << "Redozu: the core library is built, but the application window does not exist yet.\n";
    return 0;
}
