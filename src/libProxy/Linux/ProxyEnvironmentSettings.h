#pragma once

#include "ProxySystemSettings.h"

#include <QProcessEnvironment>

// The settings of the proxy variables of anEnvironment when one of http_proxy, https_proxy and all_proxy
// is set (even to a proxy that is left out), else the desktop's (ProxySettingsFromDesktop).
TProxySystemSettings ProxySettingsOfSystem(const QProcessEnvironment& anEnvironment, const TVellLogSender& aSender);

// The settings that the proxy variables of anEnvironment give. Each variable is read by its lower-case
// name, else by its upper-case one; an empty value counts as not set.
// - http_proxy gives "http=host:port", https_proxy "https=host:port", all_proxy "host:port". A value
//   may be a URL with the scheme "http" (any letter case), user information and a path, which are
//   dropped; a proxy of another scheme is not a fixed HTTP proxy and is left out with a warning.
// - no_proxy is a comma-separated list: "*" stays "*", ".example.com" and "*.example.com" give the
//   mask "*.example.com", and "example.com" gives "example.com" and "*.example.com". Other mask
//   characters in an entry stand for themselves.
TProxySystemSettings ProxySettingsFromEnvironment(
    const QProcessEnvironment& anEnvironment, const TVellLogSender& aSender);

// The entry of the proxy list for the proxy aValue (aPrefix before "host:port"), read the way a proxy
// variable is; empty for an empty value, and for a proxy that is not a fixed HTTP proxy, with a warning
// that names aName.
QString ProxyListEntry(
    const QString& aName, const QString& aValue, const QString& aPrefix, const TVellLogSender& aSender);

// The bypass list of comma-separated hosts, read the way no_proxy is.
QString BypassListOfHosts(const QString& aHosts);
