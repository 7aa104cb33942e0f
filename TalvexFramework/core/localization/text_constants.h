// Named texts of the fixed keys that screens show as captions, titles, hints and
// popup texts. Each reads the table of the session language selected by the latest
// entry call, so a second session in the other language shows its own captions.
// Safe from any thread, like `localized`. Each is named after its key in camel case;
// "continue", "delete" and "exit" take the suffix Text.
//
//   button->setTitle(texts::continueText());
#ifndef TALVEXFRAMEWORK_CORE_LOCALIZATION_TEXT_CONSTANTS_H_
#define TALVEXFRAMEWORK_CORE_LOCALIZATION_TEXT_CONSTANTS_H_

#include <string>

namespace talvex::texts {

std::string locationAccessFailed();
std::string isAmlBlackListed();  // "IsAmlBlackListed"
std::string acceptTermsAndConditions();
std::string readTermsAndConditions();
std::string eSignature();
std::string iHaveSignature();
std::string applyForSignature();
std::string password();
std::string nationalIdDescription();
std::string passportDescription();
std::string securityQuestionUpdateAuthenticationContent();
std::string skipAuthentication();
std::string settings();
std::string continueText();         // "continue"
std::string continueButtonTitle();  // "continue", same text as continueText()
std::string name();
std::string address();
std::string state();
std::string nationalIdNumber();
std::string cancel();
std::string profession();
std::string religion();
std::string dateOfExpiry();
std::string somethingWentWrong();
std::string cameraAccessFailed();
std::string exitText();  // "exit"
std::string rescan();
std::string ekycSuccessfullyDone();
std::string start();
std::string documentPreScanContent();
std::string passportPreScanContent();
std::string facePreCapContent();
std::string intro1();
std::string deviceLocation();
std::string introPassport();
std::string introPassportOrNI();
std::string intro2();
std::string intro3();
std::string intro4();
std::string intro5();
std::string intro7();
std::string securityQuestionsIntro();  // "intro7", same text as intro7()
std::string intro9();
std::string intro10();
std::string intro12();
std::string iHaveSignatureWarningMessage();
std::string applyForSignatureWarningMessage();
std::string done();
std::string skip();
std::string birthDate();
std::string maritalStatus();
std::string gender();
std::string typeYourEmail();     // "type_your_email"
std::string typeYourPassword();  // "type_your_password"
std::string newPassword();
std::string typeYourConfirmPassword();  // "type_your_confirm_password"
std::string typeYourPhoneNumber();      // "type_your_phoneNumber"
std::string confirmAndContinue();
std::string sendEmailOtpContent();
std::string sendPhoneOtpContent();
std::string confirm();
std::string emailOtpContentConfirmationMessage();
std::string phoneOtpContentConfirmationMessage();
std::string timerOtpMessage();
std::string otpTimerMessage();  // "timerOtpMessage", same text as timerOtpMessage()
std::string second();
std::string resend();
std::string otpSendTo();
std::string emailOtpSendTo();
std::string edit();
std::string pleaseFlipNationalId();  // "please_flip_national_id"
std::string documentNumber();
std::string successfulRegistration();
std::string nameEn();
std::string nameAr();
std::string passportDocumentNumber();
std::string documentCode();
std::string issuingAuthority();
std::string nationality();
std::string visualZone();
std::string choosePersonalConfirmation();
std::string nationalId();
std::string passport();
std::string locationSuccessText();
std::string getLocationText();
std::string getLocationButtonText();
std::string makeDefault();
std::string addMail();
std::string addPhone();
std::string enterYourAnswer();  // "enter_your_answer"
std::string retry();
std::string createPassword();
std::string locationAccessFailureMessage();
std::string deleteEmailWarningMessage();
std::string deletePhoneWarningMessage();
std::string deleteText();  // "delete"
std::string authenticatedSuccessfully();
std::string authenticationFailed();
std::string phoneOtpSent();
std::string securityQuestionAuthenticationContent();
std::string cameraAccessFailedMessage();
std::string updateNationalId();
std::string updatePassport();
std::string updatePhone();
std::string updateEmail();
std::string updateLocation();
std::string updateSecurityQuestion();
std::string updatePassword();
std::string updateDevice();
std::string updatedSuccessfully();
std::string youCanChooseOneOption();
std::string forgetPasswordTitle();
std::string forgetIMEITitle();
std::string forgetEmailTitle();
std::string forgetPhoneNumberTitle();
std::string forgetLocationTitle();
std::string forgetPasswordDescription();
std::string forgetIMEIDescription();
std::string forgetEmailDescription();
std::string forgetPhoneDescription();
std::string forgetLocationDescription();
std::string forgetText();
std::string nationalIdOrPassportNumber();
std::string nationalIdAlreadyExist();
std::string sign();
std::string contarctSignedSuccessfully();
std::string termsAndConditionExitPopup();
std::string approve();
std::string successfullStep();

}  // namespace talvex::texts

#endif  // TALVEXFRAMEWORK_CORE_LOCALIZATION_TEXT_CONSTANTS_H_
