# The Debian packages that Vantry needs, for run.sh and test.sh to source.

build_packages=(g++ cmake ninja-build libsdl2-dev libtomlplusplus-dev xfonts-terminus hershey-fonts-data)
headless_packages=(xvfb netpbm)
test_packages=(clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev libgeographiclib-dev
               xdotool ghostscript hp2xx)

# Installs those of the named packages that are missing.
install_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
