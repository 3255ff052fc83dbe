// Process entry. The shell and the set-up hook arrive with the desktop layer.
int main() { return 0; }
