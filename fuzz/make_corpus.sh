#!/usr/bin/env bash
# Writes the seed corpus of fuzz_replies into fuzz/corpus/replies/: the gateway's start-up replies as
# plain JSON and as {"Data": ...} envelopes sealed with the fuzzer's key, failure bodies of non-2xx
# statuses, and empty bodies. Each file is the fuzzer's two selector bytes (see replies_fuzzer.cpp)
# followed by the body. Run once after changing the input layout, and commit the files.
set -euo pipefail
cd "$(dirname "$0")"
out=corpus/replies
rm -rf "$out"
mkdir -p "$out"

# The UTF-16LE bytes of "FuzzCipherKey-16" as hex: the AES-256 key of the envelopes.
key=$(printf 'FuzzCipherKey-16' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -d ' \n')
iv=00000000000000000000000000000000

seal() { printf '%s' "$1" | openssl enc -aes-256-cbc -K "$key" -iv "$iv" | base64 -w0; }

# Status indexes into kStatuses.
declare -A status=([200]=0 [201]=1 [202]=2 [204]=3 [400]=9 [401]=10 [404]=12 [422]=14 [500]=16 [503]=18)

# seed NAME ENCRYPTED(0/1) FILE(0/1) STATUS RECORD BODY
seed() {
  local name=$1 enc=$2 file=$3 code=$4 record=$5 body=$6
  local first=$(((status[$code] << 2) | (file << 1) | enc))
  {
    printf "\\$(printf '%03o' "$first")\\$(printf '%03o' "$record")"
    if [[ $enc == 1 && -n $body ]]; then
      printf '{"Data":"%s"}' "$(seal "$body")"
    else
      printf '%s' "$body"
    fi
  } >"$out/$name"
}

token='{"token":"gw-onboarding-1","expirationDate":"2026-12-13T14:51:25Z"}'
request='{"requestId":"gw-request-1"}'
steps='[{"registrationStepId":1,"registrationStepName":"National ID","minAccuracyThreshold":60,"maxAccuracyThreshold":90,"organizationRegStepSettings":[{"registrationStepSettingId":4,"registrationStepSettingName":"National ID"},{"registrationStepSettingId":6,"registrationStepSettingName":"Passport"}]},{"registrationStepId":3,"registrationStepName":"Face match"}]'
current='{"currentStepSettings":null,"nextStepSettings":null,"status":3}'
next='{"currentStepSettings":{"registrationStepId":1,"registrationStepName":"National ID"},"nextStepSettings":{"registrationStepId":3},"status":1}'
wrapped='{"statusCode":200,"operationMessage":"ok","operationStatus":1,"data":[{"registrationStepId":2}]}'
applicant='{"value":"gw-applicant-1"}'
flag='{"value":true}'

for enc in 0 1; do
  env=$([[ $enc == 1 ]] && echo secure || echo plain)
  seed "$env-token" $enc 0 200 0 "$token"
  seed "$env-initialize" $enc 0 200 1 "$request"
  seed "$env-steps-empty" $enc 0 200 2 "[]"
  seed "$env-steps" $enc 0 200 8 "$steps"
  seed "$env-current-step-done" $enc 0 200 3 "$current"
  seed "$env-current-step-next" $enc 0 200 3 "$next"
  seed "$env-log-ack" $enc 0 200 4 "{}"
  seed "$env-created" $enc 0 201 4 "{}"
  seed "$env-no-content" $enc 0 204 4 ""
  seed "$env-empty-200" $enc 0 200 0 ""
  seed "$env-accepted-empty" $enc 0 202 4 ""
  seed "$env-applicant" $enc 0 200 5 "$applicant"
  seed "$env-flag" $enc 0 200 6 "$flag"
  seed "$env-wrapped-steps" $enc 0 200 7 "$wrapped"
  seed "$env-401" $enc 0 401 0 '{"error":["expired"],"message":"m"}'
  seed "$env-400" $enc 0 400 0 '{"message":"bad input"}'
  seed "$env-400-empty-record" $enc 0 400 0 '{}'
  seed "$env-404" $enc 0 404 0 '{"error":["gone"]}'
  seed "$env-500" $enc 0 500 0 '{"error":["x"]}'
done
# Bodies that are no envelope, an envelope string literal, and a sealed file.
seed plain-422-not-json 0 0 422 0 'not json'
seed plain-503-raw 0 0 503 0 'busy'
seed secure-401-html 0 0 401 0 '<html>denied</html>'
seed secure-not-envelope 1 0 200 0 ''
printf '\001\000not an envelope' >"$out/secure-not-envelope"
seed secure-literal 1 0 200 1 '"{\"requestId\":\"7\"}"'
seed secure-file 1 1 200 0 "$(printf 'PDF-1.4 stand-in document' | base64 -w0)"
echo "wrote $(ls "$out" | wc -l) seeds to fuzz/$out"
