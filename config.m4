PHP_ARG_ENABLE([kestrune], [whether to enable Kestrune],
  [AS_HELP_STRING([--enable-kestrune], [Enable the Kestrune profiler])], [yes])

dnl KESTRUNE_REQUIRE(header, library or nothing, Debian package, Homebrew package)
dnl The order of the libraries matters, and libtool would move a plain -l to the front.
AC_DEFUN([KESTRUNE_REQUIRE], [
  AC_MSG_CHECKING([for $1])
  m4_ifnblank([$2], [LIBS="$LIBS -l$2"; KESTRUNE_SHARED_LIBADD="$KESTRUNE_SHARED_LIBADD -Wl,-l$2"])
  AC_LINK_IFELSE([AC_LANG_PROGRAM([@%:@include <$1>])], [AC_MSG_RESULT([yes])],
    [AC_MSG_ERROR([$1 or its library was not found. Install $3 (Debian) or $4 (Homebrew).])])
])

if test "$PHP_KESTRUNE" != "no"; then
  PHP_REQUIRE_CXX()
  kestrune_flags="-std=c++20 -fvisibility=hidden -fvisibility-inlines-hidden -flto"
  kestrune_root=PHP_EXT_SRCDIR(kestrune)

  dnl CMakeLists.txt and cmake/libraries.cmake give the reasons for these options.
  case $host_os in
    darwin*)
      kestrune_other=linux
      kestrune_brew=${HOMEBREW_PREFIX:-/opt/homebrew}
      CPPFLAGS="$CPPFLAGS -I$kestrune_brew/include"
      LDFLAGS="$LDFLAGS -L$kestrune_brew/lib"
      KESTRUNE_SHARED_LIBADD="-L$kestrune_brew/lib -Wl,-exported_symbols_list,$kestrune_root/ext/exports_darwin.txt"
      ;;
    *)
      kestrune_other=darwin
      kestrune_flags="$kestrune_flags -fno-plt -fno-semantic-interposition"
      KESTRUNE_SHARED_LIBADD="-Wl,-z,nodelete,-z,now,-Bsymbolic,--version-script=$kestrune_root/ext/exports_linux.map"
      KESTRUNE_SHARED_LIBADD="$KESTRUNE_SHARED_LIBADD -Wl,--push-state,--no-as-needed,-l:libstdc++.so.6,-l:libc.so.6,--pop-state"
      ;;
  esac

  AC_LANG_PUSH([C++])
  kestrune_saved_libs=$LIBS
  kestrune_saved_flags=$CXXFLAGS
  CXXFLAGS="$CXXFLAGS -std=c++20"
  KESTRUNE_REQUIRE([boost/unordered/unordered_flat_map.hpp], [], [libboost1.81-dev or later], [boost])
  KESTRUNE_REQUIRE([xxhash.h], [], [libxxhash-dev], [xxhash])
  KESTRUNE_REQUIRE([brotli/encode.h], [brotlienc], [libbrotli-dev], [brotli])
  KESTRUNE_REQUIRE([simdjson.h], [simdjson], [libsimdjson-dev], [simdjson])
  KESTRUNE_REQUIRE([mimalloc.h], [mimalloc], [libmimalloc-dev], [mimalloc])
  LIBS=$kestrune_saved_libs
  CXXFLAGS=$kestrune_saved_flags
  AC_LANG_POP([C++])

  kestrune_sources=$(cd "$kestrune_root" && find ext src -name '*.cpp' ! -name "*_$kestrune_other.cpp" | sort)
  PHP_NEW_EXTENSION([kestrune], [$kestrune_sources], [$ext_shared],, [$kestrune_flags], [cxx])
  PHP_ADD_INCLUDE([$ext_srcdir/src])
  for kestrune_folder in $(cd "$kestrune_root" && find ext src -type d); do
    PHP_ADD_BUILD_DIR([$ext_builddir/$kestrune_folder])
  done
  PHP_SUBST([KESTRUNE_SHARED_LIBADD])
fi
