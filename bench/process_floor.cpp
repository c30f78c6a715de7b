// The least a process costs: a C++ program that does nothing, linked as
// tqfind is (wholly static). The search benchmark starts it beside tqfind
// and sqlite3, so each run shows what no answer can go below.
int main() { return 0; }
