#pragma once

#include "ProxyEnvironmentSettings.h"

// The desktop's fixed proxy, read afresh on every call; notes go to the "Proxy" log with aSender.
// XDG_CURRENT_DESKTOP of anEnvironment naming "KDE" (among its colon-separated names) chooses KDE's
// kioslaverc in XDG_CONFIG_HOME, else in ~/.config; any other desktop, or none, chooses GNOME's
// settings. Anything but a fixed proxy (none, an automatic configuration, the environment) gives
// empty texts: direct.
TProxySystemSettings ProxySettingsFromDesktop(const QProcessEnvironment& anEnvironment, const TVellLogSender& aSender);

// GNOME's settings org.gnome.system.proxy through GSettings; empty texts where the schema is not
// installed. Mode "manual": the HTTP and HTTPS proxies ("http=host:port https=host:port"), the HTTP
// proxy also as "host:port" for the other protocols when use-same-proxy is on, and ignore-hosts as
// the bypass list, read the way no_proxy is.
TProxySystemSettings ProxySettingsFromGnome(const TVellLogSender& aSender);

// KDE's proxy settings in the kioslaverc file aPath, group "Proxy Settings"; empty texts where the
// file is missing. ProxyType 1 (manual): httpProxy and httpsProxy, each "[http://]host:port" or
// "[http://]host port", and NoProxyFor as the bypass list, read the way no_proxy is.
TProxySystemSettings ProxySettingsFromKioslaverc(const QString& aPath, const TVellLogSender& aSender);
