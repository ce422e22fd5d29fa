package com.fernquill.glintrail;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the activity on a plain JVM: every static method the game calls records its
 * call and answers a fixed value, so the native side can be tested without a device.
 */
public class MainActivity {
    public static final String INSTALLED_PACKAGE = "com.fernquill.installed";
    public static final int APP_VERSION = 117;
    public static final String UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
    public static final String DEVICE = "jvm-test-device";

    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls recorded since the last take, one per line, oldest first. */
    public static synchronized String takeCalls() {
        String taken = String.join("\n", calls);
        calls.clear();
        return taken;
    }

    public native String nativeGetID(int code);

    /** Loads the native library for this class, as the activity does when it starts. */
    public static void loadNativeLibrary(String path) {
        System.load(path);
    }

    /** What the activity asks the library for, made callable from a static context. */
    public static String askNativeID(int code) {
        return new MainActivity().nativeGetID(code);
    }

    public static void CPP_startBanner() { record("CPP_startBanner"); }
    public static void CPP_showBanner() { record("CPP_showBanner"); }
    public static void CPP_hideBanner() { record("CPP_hideBanner"); }
    public static void CPP_resetBannerPosition(int code) { record("CPP_resetBannerPosition " + code); }
    public static void CPP_showOfferWall() { record("CPP_showOfferWall"); }
    public static void CPP_showMore() { record("CPP_showMore"); }
    public static void CPP_exit(int option) { record("CPP_exit " + option); }
    public static void CPP_vibrate(int milliseconds) { record("CPP_vibrate " + milliseconds); }
    public static void CPP_submitScore(int score) { record("CPP_submitScore " + score); }
    public static void CPP_showLeaderboard() { record("CPP_showLeaderboard"); }
    public static void CPP_showAllLeaderboard() { record("CPP_showAllLeaderboard"); }
    public static void CPP_googlePlayServiceSignIn() { record("CPP_googlePlayServiceSignIn"); }
    public static void CPP_showAchievement() { record("CPP_showAchievement"); }
    public static void CPP_unlockAchievement(int number) { record("CPP_unlockAchievement " + number); }
    public static void CPP_incrementAchievement(int number) { record("CPP_incrementAchievement " + number); }
    public static void CPP_showFacebookAppInviteDialog() { record("CPP_showFacebookAppInviteDialog"); }
    public static void CPP_showFacebookPostStatusUpdateDialog(String joined) {
        record("CPP_showFacebookPostStatusUpdateDialog " + joined);
    }
    public static void CPP_openUrl(String url) { record("CPP_openUrl " + url); }
    public static void CPP_gotoMarket(String packageName) { record("CPP_gotoMarket " + packageName); }

    public static boolean checkAppInstalled(String packageName) {
        record("checkAppInstalled " + packageName);
        return INSTALLED_PACKAGE.equals(packageName);
    }

    public static int getAppVersion() {
        record("getAppVersion");
        return APP_VERSION;
    }

    public static String getUUID() {
        record("getUUID");
        return UUID;
    }

    public static String getExtraDeviceString() {
        record("getExtraDeviceString");
        return DEVICE;
    }

    /** A host whose method has no text to give. */
    public static String emptyText() {
        record("emptyText");
        return "";
    }

    /** A host whose method gives no object at all. */
    public static String nullText() {
        record("nullText");
        return null;
    }

    /** A host whose method fails. */
    public static int failingCall() {
        record("failingCall");
        throw new IllegalStateException("the host failed on purpose");
    }
}
