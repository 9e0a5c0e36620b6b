#pragma once
// The toolkit's plugins when the program's folder has a name that is not
// UTF-8.

namespace dalmor {

// Qt finds its plugins, and the qt.conf that points at them, through the
// program's folder as it decodes it, and cannot load a plugin from a folder
// whose name is not UTF-8 by any path: it always goes back to the decoded
// name, which names nothing. For such a folder, the plugins of the qt.conf
// beside the program are loaded here by their exact path and handed to Qt as
// built-in plugins, and Qt looks for no other. Anywhere else this does
// nothing. To call before the application object is made.
void preparer_greffons();

} // namespace dalmor
