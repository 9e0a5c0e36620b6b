# The libraries every desktop has stay out: the C library, the compiler's
# runtime, the graphics drivers, the X11 and Wayland client libraries, fonts,
# GLib, D-Bus, systemd, the sound server's client and Kerberos, with what they
# need themselves. A desktop's own copies of these must win: its graphics
# driver and its sound server are matched to them.
set(hors_du_disque
  # C library and compiler runtime
  "^ld-linux" "^libc\\.so" "^libm\\.so" "^libdl\\.so" "^libpthread\\.so" "^librt\\.so"
  "^libresolv\\.so" "^libutil\\.so" "^libanl\\.so" "^libstdc\\+\\+\\.so" "^libgcc_s\\.so"
  # graphics drivers
  "^libGL" "^libEGL\\.so" "^libOpenGL\\.so" "^libGLX" "^libGLES" "^libdrm\\.so" "^libgbm\\.so"
  "^libvulkan\\.so"
  # X11 and Wayland clients
  "^libX11" "^libXau\\.so" "^libXdmcp\\.so" "^libXext\\.so" "^libXrender\\.so" "^libXfixes\\.so"
  "^libXcursor\\.so" "^libXi\\.so" "^libICE\\.so" "^libSM\\.so"
  "^libxcb\\.so" "^libxcb-(randr|render|shape|shm|sync|xfixes|xinerama|xinput|glx|present|dri2|dri3)\\.so"
  "^libwayland-"
  # fonts and text
  "^libfontconfig\\.so" "^libfreetype\\.so" "^libexpat\\.so" "^libz\\.so" "^libpng16\\.so"
  "^libharfbuzz\\.so" "^libgraphite2\\.so" "^libbrotli" "^libbz2\\.so"
  # GLib, D-Bus, systemd and their own needs
  "^libglib-2\\.0\\.so" "^libgobject-2\\.0\\.so" "^libgio-2\\.0\\.so" "^libgmodule-2\\.0\\.so"
  "^libgthread-2\\.0\\.so" "^libpcre2-8\\.so" "^libffi\\.so" "^libmount\\.so" "^libblkid\\.so"
  "^libselinux\\.so" "^libdbus-1\\.so" "^libsystemd\\.so" "^libcap\\.so" "^libgcrypt\\.so"
  "^libgpg-error\\.so" "^liblzma\\.so" "^liblz4\\.so" "^libzstd\\.so" "^libuuid\\.so" "^libbsd\\.so"
  "^libmd\\.so"
  # the sound server's client
  "^libpulse" "^libasound\\.so" "^libsndfile\\.so" "^libasyncns\\.so" "^libFLAC\\.so" "^libvorbis"
  "^libogg\\.so" "^libopus\\.so" "^libmpg123\\.so" "^libmp3lame\\.so"
  # Kerberos
  "^libgssapi_krb5\\.so" "^libkrb5" "^libk5crypto\\.so" "^libcom_err\\.so" "^libkeyutils\\.so")
