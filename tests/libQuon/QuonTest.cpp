/*
 * Checks that the addresses for qbCZ and qbSK take their host from the build settings: "/sk"
 * stands before the path of the qbSK session and download addresses, while WebSiteHost gives a
 * bare host for both.
 */
#include "Quon.h"
#include "QuonBuildSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(QuonTest, InstanceSettingsComeFromTheBuildSettings)
{
    const QString czHost = QString::fromLatin1(ZbernikBrumoCzHost);
    const QString skHost = QString::fromLatin1(ZbernikBrumoSkHost);
    EXPECT_EQ(StartSessionUrl(qbCZ), "https://" + czHost + "/installgate/iginfo/StartSession");
    EXPECT_EQ(StartSessionUrl(qbSK), "https://" + skHost + "/sk/installgate/iginfo/StartSession");
    EXPECT_EQ(WebDownloadUrl(qbCZ), "https://" + czHost + "/upgrade");
    EXPECT_EQ(WebDownloadUrl(qbSK), "https://" + skHost + "/sk/upgrade");
    EXPECT_EQ(WebSiteHost(qbCZ), QString::fromLatin1(ZbernikWebsiteCzHost));
    EXPECT_EQ(WebSiteHost(qbSK), QString::fromLatin1(ZbernikWebsiteSkHost));
}
