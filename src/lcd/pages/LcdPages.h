// The LCD and display pages' registration with the shell by template id.
#pragma once

void RegisterLcdPages();
